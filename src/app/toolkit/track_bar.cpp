#include "track_bar.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {
constexpr int ChannelHeight = 4;
}  // namespace

TTrackBar::TTrackBar(QWidget* Owner) : QSlider(Qt::Horizontal, Owner) {
  connect(this, &QSlider::valueChanged, this, &TTrackBar::Change);
}

void TTrackBar::SetSelStart(int Value) {
  FSelStart = Value;
  update();
}

void TTrackBar::SetSelEnd(int Value) {
  FSelEnd = Value;
  update();
}

int TTrackBar::ValueToPixel(int value) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int span = groove.width() - handle.width();
  return groove.left() + handle.width() / 2 +
         QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
}

void TTrackBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

  // A sunken white channel from the first to the last position, drawn here
  // rather than by the style, whose channel shows a fill of its own.
  const int middle = handle.center().y();
  const int first = ValueToPixel(minimum());
  const int last = ValueToPixel(maximum());
  const QRect channel(QPoint(first - 2, middle - ChannelHeight / 2),
                      QPoint(last + 2, middle + ChannelHeight / 2));
  qDrawShadePanel(&painter, channel, palette(), true, 1, &palette().brush(QPalette::Base));

  // The selection: filled inside the channel, its ends marked below it.
  if (FSelEnd > FSelStart) {
    const int left = ValueToPixel(std::max(FSelStart, minimum()));
    const int right = ValueToPixel(std::min(FSelEnd, maximum()));
    painter.fillRect(QRect(QPoint(left, channel.top() + 1), QPoint(right, channel.bottom() - 1)),
                     palette().color(QPalette::Highlight));
    const int top = channel.bottom() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    for (int x : {left, right}) {
      painter.drawPolygon(QPolygon({QPoint(x, top), QPoint(x - 2, top + 3), QPoint(x + 2, top + 3)}));
    }
  }

  option.subControls = QStyle::SC_SliderTickmarks | QStyle::SC_SliderHandle;
  painter.drawComplexControl(QStyle::CC_Slider, option);
}

#include "qt_track_bar.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {
constexpr int ChannelHeight = 4;
}  // namespace

QtTrackBar::QtTrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props)
    : QtControlPeer(Parent, Qt::Horizontal), FControl(Control) {
  Place(Props.Name, Props.Bounds);
  if (!Props.Color.Default) {
    QPalette palette;
    const QBrush window(ToQColor(Props.Color));
    const QBrush text(ToQColor(Props.FontColor));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setBrush(group, QPalette::Window, window);
      palette.setBrush(group, QPalette::WindowText, text);
    }
    palette.setBrush(QPalette::Disabled, QPalette::Window, window);
    setPalette(palette);
    setAutoFillBackground(true);
  }
  setPageStep(Props.PageSize);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(Props.Frequency);
  setRange(Props.Min, Props.Max);
  setValue(Props.Position);
  // A move made by code comes back here too, and is the control's position
  // already.
  connect(this, &QSlider::valueChanged, this, [&Control](int value) { Control.PositionByUser(value); });
}

int QtTrackBar::ValueToPixel(int value) const {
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

void QtTrackBar::paintEvent(QPaintEvent*) {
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
  const int selStart = FControl.SelStart();
  const int selEnd = FControl.SelEnd();
  if (selEnd > selStart) {
    const int left = ValueToPixel(std::max(selStart, minimum()));
    const int right = ValueToPixel(std::min(selEnd, maximum()));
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

#include "bevel_panel.h"

#include <QPainter>

namespace {

// Light from the top left: a raised edge is light there and dark at the
// bottom right, a lowered one the other way round.
void DrawBevel(QPainter& painter, QRect r, TPanelBevel bevel) {
  const QColor light(255, 255, 255);
  const QColor shadow(128, 128, 128);
  const QColor topLeft = bevel == bvRaised ? light : shadow;
  const QColor bottomRight = bevel == bvRaised ? shadow : light;
  painter.setPen(topLeft);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

TPanel::TPanel(QWidget* Owner) : QWidget(Owner) {}

void TPanel::SetBevelOuter(TPanelBevel Value) {
  FBevelOuter = Value;
  update();
}

void TPanel::SetBevelInner(TPanelBevel Value) {
  FBevelInner = Value;
  update();
}

int TPanel::BorderWidth() const {
  return (FBevelOuter != bvNone ? 1 : 0) + (FBevelInner != bvNone ? 1 : 0);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect r = rect();
  if (FBevelOuter != bvNone) {
    DrawBevel(painter, r, FBevelOuter);
    r.adjust(1, 1, -1, -1);
  }
  if (FBevelInner != bvNone) DrawBevel(painter, r, FBevelInner);
}

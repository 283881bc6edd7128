#include "qt_bevel_panel.h"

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

QtBevelPanel::QtBevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props)
    : QtControlPeer(Parent), FControl(Control) {
  Place(Props.Name, Props.Bounds);
}

void QtBevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect r = rect();
  if (FControl.BevelOuter() != bvNone) {
    DrawBevel(painter, r, FControl.BevelOuter());
    r.adjust(1, 1, -1, -1);
  }
  if (FControl.BevelInner() != bvNone) DrawBevel(painter, r, FControl.BevelInner());
}

/*
 * Draws a panel's bevels by lending its control a canvas over a QPainter, so PaintBevels needs no
 * Qt types.
 */
#include "qt_bevel_panel.h"

#include <QPainter>

namespace {

class QtCanvas : public TCanvas {
 public:
  explicit QtCanvas(QPainter& Painter) : FPainter(Painter) {}
  void SetPenColor(TColor Color) override { FPainter.setPen(ToQColor(Color)); }
  void Line(TPoint From, TPoint To) override {
    FPainter.drawLine(QPoint(From.X, From.Y), QPoint(To.X, To.Y));
  }

 private:
  QPainter& FPainter;
};

}  // namespace

QtBevelPanel::QtBevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props)
    : QtControlPeer(Parent), FControl(Control) {
  Place(Props.Name, Props.Bounds);
}

void QtBevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas canvas(painter);
  // The size is read at each paint, so the bevels follow the panel when it is resized.
  FControl.PaintBevels(canvas, {0, 0, width(), height()});
}

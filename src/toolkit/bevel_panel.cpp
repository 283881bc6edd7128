#include "bevel_panel.h"

namespace {

constexpr TColor BevelLight = clWhite;
constexpr TColor BevelShadow = ColorRGB(128, 128, 128);

// Light from the top left: a raised edge is light there and dark at the
// bottom right, a lowered one the other way round. The bottom right lines go
// last, so the corners at the bottom left and top right are theirs.
void PaintBevel(TCanvas& canvas, const TRect& r, TPanelBevel bevel) {
  const TPoint topLeft{r.Left, r.Top};
  const TPoint topRight{r.Left + r.Width - 1, r.Top};
  const TPoint bottomLeft{r.Left, r.Top + r.Height - 1};
  const TPoint bottomRight{r.Left + r.Width - 1, r.Top + r.Height - 1};
  canvas.SetPenColor(bevel == bvRaised ? BevelLight : BevelShadow);
  canvas.Line(topLeft, topRight);
  canvas.Line(topLeft, bottomLeft);
  canvas.SetPenColor(bevel == bvRaised ? BevelShadow : BevelLight);
  canvas.Line(bottomLeft, bottomRight);
  canvas.Line(topRight, bottomRight);
}

}  // namespace

void TPanel::PaintBevels(TCanvas& Canvas, const TRect& Area) const {
  TRect r = Area;
  if (FBevelOuter != bvNone) {
    PaintBevel(Canvas, r, FBevelOuter);
    r = {r.Left + 1, r.Top + 1, r.Width - 2, r.Height - 2};
  }
  if (FBevelInner != bvNone) PaintBevel(Canvas, r, FBevelInner);
}

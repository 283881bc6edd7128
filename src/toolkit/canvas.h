#pragma once
// TCanvas: the few drawing calls the toolkit's own painting needs from an
// implementation, so that what a control looks like is written once (the
// panel's bevels) and each window system only draws lines.

#include "graphics.h"

struct TPoint {
  int X = 0;
  int Y = 0;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  // The colour of the lines drawn from now on, one pixel wide.
  virtual void SetPenColor(TColor Color) = 0;
  // A horizontal or vertical line, both ends drawn.
  virtual void Line(TPoint From, TPoint To) = 0;
};

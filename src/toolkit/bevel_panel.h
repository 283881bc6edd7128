#pragma once
// TPanel: a plain panel in its parent's colour with up to two one-pixel
// bevels, an outer and an inner one, each raised or lowered. Other controls
// may sit on it.

#include "canvas.h"
#include "control.h"

class TPanel : public TControl {
 public:
  TPanel(TForm* Owner, const TPanelProps& Props)
      : TControl(Owner, Props.Name), FBevelOuter(Props.BevelOuter), FBevelInner(Props.BevelInner) {}

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  TPanelBevel BevelInner() const { return FBevelInner; }
  // Pixels taken by the bevels on each side.
  int BorderWidth() const { return (FBevelOuter != bvNone ? 1 : 0) + (FBevelInner != bvNone ? 1 : 0); }

  // Draws the bevels along the edges of Area, the panel's own rectangle.
  void PaintBevels(TCanvas& Canvas, const TRect& Area) const;

 private:
  TPanelBevel FBevelOuter;
  TPanelBevel FBevelInner;
};

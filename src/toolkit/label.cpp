/*
 * Refits a label after its text or AutoSize changes, with the peer measuring the caption.
 */
#include "label.h"

TLabel::TLabel(TForm* Owner, const TLabelProps& Props)
    : TControl(Owner, Props.Name), FAutoSize(Props.AutoSize), FWordWrap(Props.WordWrap) {}

void TLabel::SetCaption(std::string_view Value) {
  Peer().SetText(Value);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // Wrapped labels are never shrunk to one line, even with AutoSize on.
  if (!FAutoSize || FWordWrap) return;
  const TSize extent = Peer().TextExtent(Caption());
  TRect bounds = BoundsRect();
  bounds.Width = extent.Width;
  bounds.Height = extent.Height;
  SetBoundsRect(bounds);
}

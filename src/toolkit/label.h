#pragma once
// TLabel: a text on its parent's background, shown as written (no markup).
// With AutoSize on it takes the width of its caption and the height of a
// line of its font, keeping its top left corner; with AutoSize off it keeps
// the bounds it was given and wraps words when asked to.

#include "control.h"

class TLabel : public TControl {
 public:
  TLabel(TForm* Owner, const TLabelProps& Props);

  std::string Caption() const { return Peer().Text(); }
  // Sets the text, and the bounds too when AutoSize is on.
  void SetCaption(std::string_view Value);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }

  // Fits the bounds to the caption when AutoSize is on; the toolkit calls it
  // again when the label's font changes.
  void AdjustBounds();

 private:
  bool FAutoSize;
  bool FWordWrap;
};

#include "track_bar.h"

#include <algorithm>

void TTrackBar::SetPosition(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  // The position first: the peer's report of the move it shows is then no
  // change.
  FPosition = Value;
  Peer().SetPosition(Value);
  Fire(OnChange);
}

void TTrackBar::PositionByUser(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  Fire(OnChange);
}

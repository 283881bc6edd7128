#include "check_box.h"

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  // The state first: the peer's report of the change it shows is then no
  // change.
  FChecked = Value;
  Peer().SetChecked(Value);
  Fire(OnClick);
}

void TCheckBox::CheckedByUser(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Fire(OnClick);
}

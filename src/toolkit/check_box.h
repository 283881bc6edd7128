#pragma once
// TCheckBox: a check box whose OnClick comes whenever its checked state
// changes, by the mouse, the keyboard or code.

#include "control.h"

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm* Owner, const TCheckBoxProps& Props) : TControl(Owner, Props.Name) {}

  std::string Caption() const { return Peer().Text(); }
  bool Checked() const { return Peer().Checked(); }
  void SetChecked(bool Value) { Peer().SetChecked(Value); }

  TNotifyEvent OnClick;
  // The toolkit's report that the state changed.
  void Toggled() { Fire(OnClick); }
};

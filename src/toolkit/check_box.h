#pragma once
// TCheckBox: a check box that keeps its own state. OnClick comes whenever
// the state changes, by the mouse, the keyboard or code: the control fires
// it, so every toolkit implementation behaves alike; its peer only shows the
// state and reports what the user did.

#include "control.h"

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm* Owner, const TCheckBoxProps& Props)
      : TControl(Owner, Props.Name), FChecked(Props.Checked) {}

  std::string Caption() const { return Peer().Text(); }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

  TNotifyEvent OnClick;
  // The toolkit's report of the state the user gave the box. The peer may
  // report a change that code made too: it is the state already, and fires
  // nothing more.
  void CheckedByUser(bool Value);

 private:
  bool FChecked;
};

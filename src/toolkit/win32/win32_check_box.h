#pragma once
// A check box on Win32: an automatic check box BUTTON in its font's colour
// on the form's background. It shows the control's state and reports the
// user's clicks to it.

#include "toolkit/check_box.h"
#include "win32_control_peer.h"

class Win32CheckBox : public Win32Peer<TControlPeer> {
 public:
  Win32CheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props);

  std::string Text() const override;
  void SetChecked(bool Value) override;
  void Command(WORD Code) override;
  HBRUSH ColorStatic(HDC dc) override;

 private:
  TCheckBox& FControl;
};

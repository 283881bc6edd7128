#pragma once
// A check box on Win32: an automatic check box BUTTON in its font's colour
// on the form's background. Every change of its state, by the user or by
// code, is reported to the control.

#include "toolkit/check_box.h"
#include "win32_control_peer.h"

class Win32CheckBox : public Win32Peer<TControlPeer> {
 public:
  Win32CheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props);

  std::string Text() const override;
  bool Checked() const override {
    return SendMessageW(FWindow, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetChecked(bool Value) override;
  void Command(WORD Code) override {
    if (Code == BN_CLICKED) FControl.Toggled();
  }
  HBRUSH ColorStatic(HDC dc) override;

 private:
  TCheckBox& FControl;
  TFont FFont;
};

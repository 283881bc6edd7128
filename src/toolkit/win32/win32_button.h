#pragma once
// A push button on Win32: a BUTTON control, drawn as the default button
// when the form says so; & in its caption marks its Alt accelerator.

#include "toolkit/button.h"
#include "win32_control_peer.h"

class Win32Button : public Win32Peer<TControlPeer> {
 public:
  Win32Button(TButton& Control, TControlPeer& Parent, const TButtonProps& Props);

  std::string Text() const override;
  void Command(WORD Code) override {
    if (Code == BN_CLICKED) FControl.Click();
  }

 private:
  TButton& FControl;
};

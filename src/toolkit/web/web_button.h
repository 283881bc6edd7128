#pragma once
// A push button: its caption with the accelerator's letter underlined; a
// press by the mouse, a finger or Space reaches the control's Click.

#include "toolkit/button.h"
#include "web_control_peer.h"

class WebButton : public WebControlPeer<TControlPeer> {
 public:
  WebButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props);
  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TButton& FControl;
};

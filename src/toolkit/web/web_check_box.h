#pragma once
// A check box with its caption in its font and colour; the state the user
// gives it goes to the control, which keeps it.

#include "toolkit/check_box.h"
#include "web_control_peer.h"

class WebCheckBox : public WebControlPeer<TControlPeer> {
 public:
  WebCheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props);
  void SetChecked(bool Value) override { surfaxo_page_set_checked(FId, Value); }
  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TCheckBox& FControl;
};

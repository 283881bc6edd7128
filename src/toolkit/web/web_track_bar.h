#pragma once
// A track bar: the channel with its selection and ticks, and the thumb,
// which the mouse, a finger and the keys move; the position the user gives
// it goes to the control, which keeps it.

#include "toolkit/track_bar.h"
#include "web_control_peer.h"

class WebTrackBar : public WebControlPeer<TControlPeer> {
 public:
  WebTrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props);
  void SetPosition(int Value) override { surfaxo_page_set_position(FId, Value); }
  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TTrackBar& FControl;
};

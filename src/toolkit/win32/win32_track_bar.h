#pragma once
// A track bar on Win32: a horizontal msctls_trackbar32 with a tick at every
// position below the bar and its selection range shown.

#include "toolkit/track_bar.h"
#include "win32_control_peer.h"

class Win32TrackBar : public Win32Peer<TControlPeer> {
 public:
  Win32TrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props);

  void SetPosition(int Value) override;
  void Scrolled() override;
  HBRUSH ColorStatic(HDC dc) override;

 private:
  TTrackBar& FControl;
  TColor FColor;
};

#pragma once
// A bevelled panel on Win32: a window of its own in its form's colour that
// draws its control's bevels and holds controls of its own.

#include "toolkit/bevel_panel.h"
#include "win32_control_peer.h"

class Win32BevelPanel : public Win32Peer<TControlPeer> {
 public:
  Win32BevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props);

  // The window's messages.
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);

 private:
  void Paint(HDC dc);

  TPanel& FControl;
};

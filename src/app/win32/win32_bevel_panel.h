#pragma once
// A bevelled panel on Win32: a window of its own in its form's colour that
// draws its control's bevels and holds controls of its own.

#include "toolkit/bevel_panel.h"
#include "win32_control_peer.h"

class Win32BevelPanel : public Win32Peer<TControlPeer> {
 public:
  Win32BevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props);

 private:
  static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  void Paint(HDC dc);

  TPanel& FControl;
};

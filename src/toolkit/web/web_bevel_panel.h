#pragma once
// A panel: its bevels, as the toolkit draws them, on a canvas under the
// controls that sit on it.

#include "toolkit/bevel_panel.h"
#include "web_control_peer.h"

class WebBevelPanel : public WebControlPeer<TControlPeer> {
 public:
  WebBevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props);
};

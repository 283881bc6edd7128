#pragma once
// A label: its text in its font and colour, on its parent's background; a
// word-wrapping one keeps its bounds and wraps inside them. Its extent is
// measured in the page's font.

#include "toolkit/label.h"
#include "web_control_peer.h"

class WebLabel : public WebControlPeer<TControlPeer> {
 public:
  WebLabel(TLabel& Control, TControlPeer& Parent, const TLabelProps& Props);
};

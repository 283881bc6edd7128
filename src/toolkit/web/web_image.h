#pragma once
// An image: a bitmap stretched pixel by pixel over the control, or a vector
// drawing (SVG) drawn by the browser at the control's size.

#include "toolkit/image.h"
#include "web_control_peer.h"

class WebImage : public WebControlPeer<TControlPeer> {
 public:
  WebImage(TImage& Control, TControlPeer& Parent, const TImageProps& Props);
  void SetPicture(const TPicture& Picture) override;
};

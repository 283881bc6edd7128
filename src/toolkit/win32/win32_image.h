#pragma once
// An image on Win32: a window of its own that stretches its bitmap over its
// area pixel by pixel (no smoothing), or blends a bitmap with opacity over
// what lies beneath it. A vector drawing reaches it already rasterized: GDI
// draws no SVG.

#include <vector>

#include "toolkit/image.h"
#include "win32_control_peer.h"

class Win32Image : public Win32Peer<TControlPeer> {
 public:
  Win32Image(TImage& Control, TControlPeer& Parent, const TImageProps& Props);
  ~Win32Image() override;

  void SetPicture(const TPicture& Picture) override;
  // The window's messages.
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);

 private:
  void Paint(HDC dc);

  int FWidth = 0;
  int FHeight = 0;
  bool FAlpha = false;
  std::vector<std::uint8_t> FPixels;  // 32-bit BGRA, premultiplied when FAlpha
  HBITMAP FSection = nullptr;         // the pixels as a DIB section, for blending
};

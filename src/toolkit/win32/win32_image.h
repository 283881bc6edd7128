#pragma once
// An image on Win32: a window of its own that stretches its bitmap over its
// area pixel by pixel (no smoothing), or blends a bitmap with opacity over
// what lies beneath it. Of a picture made at several sizes it draws the one
// its area asks for (TPicture::BitmapFor), so a denser screen gets the
// larger one. A vector drawing reaches it already rasterized: GDI draws no
// SVG.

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
  // One bitmap as GDI takes it.
  struct Prepared {
    int Width = 0;
    int Height = 0;
    bool Alpha = false;
    std::vector<std::uint8_t> Pixels;  // 32-bit BGRA, premultiplied when Alpha
    HBITMAP Section = nullptr;         // the pixels as a DIB section, for blending
  };
  static Prepared Prepare(const TBitmap& Bitmap);
  void Release();
  void Paint(HDC dc);

  TPicture FPicture;
  std::vector<Prepared> FBitmaps;  // by TPicture::BitmapIndexFor: Bitmap, then Denser
};

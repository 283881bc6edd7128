#include "web_image.h"

#include <string>
#include <vector>

WebImage::WebImage(TImage&, TControlPeer& Parent, const TImageProps& Props) {
  Make(Parent, TPageKind::Image, Props.Name, Props.Bounds);
}

void WebImage::SetPicture(const TPicture& Picture) {
  if (!Picture.Drawing.empty()) {
    surfaxo_page_drawing(FId, std::string(Picture.Drawing).c_str());
    return;
  }
  const TBitmap& b = Picture.Bitmap;
  if (b.Width <= 0 || b.Height <= 0) return;
  // The page takes four bytes a pixel; a picture without alpha is opaque.
  const std::size_t pixels = static_cast<std::size_t>(b.Width) * b.Height;
  const std::size_t channels = b.Alpha ? 4 : 3;
  std::vector<std::uint8_t> rgba(pixels * 4, 0xFF);
  for (std::size_t i = 0; i < pixels; ++i)
    for (std::size_t c = 0; c < channels; ++c) rgba[i * 4 + c] = b.Pixels[i * channels + c];
  surfaxo_page_bitmap(FId, rgba.data(), b.Width, b.Height);
}

#include "win32_image.h"

#include <cstring>

namespace {

constexpr wchar_t ImageClass[] = L"SurfaxoImage";

BITMAPINFO InfoFor(int Width, int Height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = Width;
  info.bmiHeader.biHeight = -Height;  // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

Win32Image::Win32Image(TImage&, TControlPeer& Parent, const TImageProps& Props) {
  RegisterWindowClass(ImageClass, &PeerProcedure<Win32Image>);
  // Transparent: painted after what lies beneath it, which shows through a
  // bitmap's clear parts.
  Create(ImageClass, 0, WS_EX_TRANSPARENT, Parent, Props.Name, Props.Bounds);
}

Win32Image::~Win32Image() { Release(); }

void Win32Image::Release() {
  for (Prepared& b : FBitmaps)
    if (b.Section != nullptr) DeleteObject(b.Section);
  FBitmaps.clear();
}

Win32Image::Prepared Win32Image::Prepare(const TBitmap& Bitmap) {
  Prepared p{Bitmap.Width, Bitmap.Height, Bitmap.Alpha, {}, nullptr};
  const std::size_t count = static_cast<std::size_t>(p.Width) * p.Height;
  p.Pixels.assign(count * 4, 0);
  const int channels = p.Alpha ? 4 : 3;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* in = &Bitmap.Pixels[i * channels];
    const unsigned alpha = p.Alpha ? in[3] : 255;
    // Blending wants each colour premultiplied by its opacity.
    p.Pixels[i * 4 + 0] = static_cast<std::uint8_t>((in[2] * alpha + 127) / 255);
    p.Pixels[i * 4 + 1] = static_cast<std::uint8_t>((in[1] * alpha + 127) / 255);
    p.Pixels[i * 4 + 2] = static_cast<std::uint8_t>((in[0] * alpha + 127) / 255);
    p.Pixels[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
  }
  if (p.Alpha && p.Width > 0) {
    BITMAPINFO info = InfoFor(p.Width, p.Height);
    void* bits = nullptr;
    p.Section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (p.Section != nullptr) std::memcpy(bits, p.Pixels.data(), p.Pixels.size());
  }
  return p;
}

void Win32Image::SetPicture(const TPicture& Picture) {
  Release();
  FPicture = Picture;
  FBitmaps.push_back(Prepare(FPicture.Bitmap));
  for (const TBitmap& larger : FPicture.Denser) FBitmaps.push_back(Prepare(larger));
  InvalidateRect(FWindow, nullptr, TRUE);
}

void Win32Image::Paint(HDC dc) {
  if (FBitmaps.empty()) return;
  RECT r;
  GetClientRect(FWindow, &r);
  const Prepared& b = FBitmaps[FPicture.BitmapIndexFor(r.right, r.bottom)];
  if (b.Width == 0) return;
  if (!b.Alpha) {
    BITMAPINFO info = InfoFor(b.Width, b.Height);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, r.right, r.bottom, 0, 0, b.Width, b.Height, b.Pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  if (b.Section == nullptr) return;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, b.Section);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 0, 0, r.right, r.bottom, source, 0, 0, b.Width, b.Height, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

LRESULT Win32Image::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_ERASEBKGND:
      return 1;  // what lies beneath shows through
    case WM_PAINT:
      return PaintWindow(FWindow, [this](HDC dc) { Paint(dc); });
    default:
      return DefWindowProcW(FWindow, Message, WParam, LParam);
  }
}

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

Win32Image::~Win32Image() {
  if (FSection != nullptr) DeleteObject(FSection);
}

void Win32Image::SetPicture(const TPicture& Picture) {
  const TBitmap& b = Picture.Bitmap;
  FWidth = b.Width;
  FHeight = b.Height;
  FAlpha = b.Alpha;
  FPixels.assign(static_cast<std::size_t>(FWidth) * FHeight * 4, 0);
  const int channels = b.Alpha ? 4 : 3;
  for (std::size_t i = 0; i < static_cast<std::size_t>(FWidth) * FHeight; ++i) {
    const std::uint8_t* in = &b.Pixels[i * channels];
    const unsigned alpha = b.Alpha ? in[3] : 255;
    // Blending wants each colour premultiplied by its opacity.
    FPixels[i * 4 + 0] = static_cast<std::uint8_t>((in[2] * alpha + 127) / 255);
    FPixels[i * 4 + 1] = static_cast<std::uint8_t>((in[1] * alpha + 127) / 255);
    FPixels[i * 4 + 2] = static_cast<std::uint8_t>((in[0] * alpha + 127) / 255);
    FPixels[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
  }
  if (FSection != nullptr) DeleteObject(FSection);
  FSection = nullptr;
  if (FAlpha && FWidth > 0) {
    BITMAPINFO info = InfoFor(FWidth, FHeight);
    void* bits = nullptr;
    FSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (FSection != nullptr) std::memcpy(bits, FPixels.data(), FPixels.size());
  }
  InvalidateRect(FWindow, nullptr, TRUE);
}

void Win32Image::Paint(HDC dc) {
  if (FWidth == 0) return;
  RECT r;
  GetClientRect(FWindow, &r);
  if (!FAlpha) {
    BITMAPINFO info = InfoFor(FWidth, FHeight);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, r.right, r.bottom, 0, 0, FWidth, FHeight, FPixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  if (FSection == nullptr) return;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, FSection);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 0, 0, r.right, r.bottom, source, 0, 0, FWidth, FHeight, blend);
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

#include "win32_dpi.h"

UINT WindowDpi(HWND Window) {
  // Looked up when the program runs: older systems lack the call. Its
  // convention is the system's (WINAPI), as its declaration says.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpiForWindow != nullptr && Window != nullptr)
    if (const UINT dpi = dpiForWindow(Window); dpi != 0) return dpi;
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

#pragma once
// The platform layer of the panel on Windows: each call is the system's call
// of the same name, made on the system's own handles. Our opaque handles are
// the system's handles as they are (an HWND, HDC, HGLRC or HPALETTE), and our
// descriptor is the system's record byte for byte, so both pass through
// untouched. Only the paint record and the logical palette change shape on
// the way: the system's paint record holds fields of its own that EndPaint
// needs back, and its palette block carries its entries after the header.
//
// A null handle means none: the system refuses it in every call but GetDC,
// where it would mean the screen, so GetDC refuses it here. A null record
// pointer is refused here too, where the system would read through it.

#include <windows.h>

#include <map>

#include "gl_platform.h"

class Win32GLPlatform : public gdi::GLPlatform {
 public:
  // The system's handles for ours, and back.
  static HWND WindowOf(gdi::GLWindowHandle window) { return reinterpret_cast<HWND>(window); }
  static HDC DeviceOf(gdi::GLDCHandle dc) { return reinterpret_cast<HDC>(dc); }
  static HGLRC ContextOf(gdi::GLRCHandle rc) { return reinterpret_cast<HGLRC>(rc); }
  static HPALETTE PaletteOf(gdi::GLPaletteHandle palette) {
    return reinterpret_cast<HPALETTE>(palette);
  }
  static gdi::GLWindowHandle HandleOf(HWND window) {
    return reinterpret_cast<gdi::GLWindowHandle>(window);
  }

#define WIN32_GL_PLATFORM_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;
  GDI_PLATFORM_CALLS(WIN32_GL_PLATFORM_OVERRIDE)
#undef WIN32_GL_PLATFORM_OVERRIDE

 private:
  // The system's record of each paint begun and not yet ended, by window: a
  // window has one paint open at a time.
  std::map<HWND, ::PAINTSTRUCT> OpenPaints;
};

#include "win32_gl_platform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

using gdi::GLDCHandle;
using gdi::GLPaletteHandle;
using gdi::GLRCHandle;
using gdi::GLWindowHandle;

namespace {

// Our descriptor is copied into the system's and back as bytes: the two must
// lay out every field alike.
using OursPfd = gdi::PIXELFORMATDESCRIPTOR;
using SystemPfd = ::PIXELFORMATDESCRIPTOR;
static_assert(sizeof(OursPfd) == sizeof(SystemPfd));
#define SAME_PLACE(Field) \
  static_assert(offsetof(OursPfd, Field) == offsetof(SystemPfd, Field), #Field);
SAME_PLACE(nSize) SAME_PLACE(nVersion) SAME_PLACE(dwFlags) SAME_PLACE(iPixelType)
SAME_PLACE(cColorBits) SAME_PLACE(cRedBits) SAME_PLACE(cRedShift) SAME_PLACE(cGreenBits)
SAME_PLACE(cGreenShift) SAME_PLACE(cBlueBits) SAME_PLACE(cBlueShift) SAME_PLACE(cAlphaBits)
SAME_PLACE(cAlphaShift) SAME_PLACE(cAccumBits) SAME_PLACE(cAccumRedBits)
SAME_PLACE(cAccumGreenBits) SAME_PLACE(cAccumBlueBits) SAME_PLACE(cAccumAlphaBits)
SAME_PLACE(cDepthBits) SAME_PLACE(cStencilBits) SAME_PLACE(cAuxBuffers) SAME_PLACE(iLayerType)
SAME_PLACE(bReserved) SAME_PLACE(dwLayerMask) SAME_PLACE(dwVisibleMask) SAME_PLACE(dwDamageMask)
#undef SAME_PLACE
static_assert(sizeof(gdi::PALETTEENTRY) == sizeof(::PALETTEENTRY));
static_assert(offsetof(gdi::PALETTEENTRY, peFlags) == offsetof(::PALETTEENTRY, peFlags));

SystemPfd SystemCopy(const OursPfd& pfd) {
  SystemPfd copy;
  std::memcpy(&copy, &pfd, sizeof copy);
  return copy;
}

// The system's logical palette: the header, then palNumEntries entries in
// the same block (the record declares one; the rest trail it).
struct FreeBlock {
  void operator()(::LOGPALETTE* block) const { ::operator delete(block); }
};
using PaletteBlock = std::unique_ptr<::LOGPALETTE, FreeBlock>;

PaletteBlock SystemBlock(const gdi::LOGPALETTE& palette) {
  // The system reads as many entries as the header's count says; entries the
  // record lacks stay black rather than being read from beyond the block.
  const std::size_t count = std::max<std::size_t>(palette.palNumEntries, 1);
  const std::size_t bytes = offsetof(::LOGPALETTE, palPalEntry) + count * sizeof(::PALETTEENTRY);
  PaletteBlock block(static_cast<::LOGPALETTE*>(::operator new(bytes)));
  std::memset(block.get(), 0, bytes);
  block->palVersion = palette.palVersion;
  block->palNumEntries = palette.palNumEntries;
  const std::size_t copied = std::min<std::size_t>(palette.palNumEntries, palette.palPalEntry.size());
  std::memcpy(block->palPalEntry, palette.palPalEntry.data(), copied * sizeof(::PALETTEENTRY));
  return block;
}

}  // namespace

GLDCHandle Win32GLPlatform::GetDC(GLWindowHandle window) {
  // The system gives the whole screen's device context for no window; here
  // no window means none, and a pixel format is never set on the screen.
  if (window == nullptr) return nullptr;
  // The panel's window class keeps a device context of its own: nothing to
  // give back while the window lives.
  return reinterpret_cast<GLDCHandle>(::GetDC(WindowOf(window)));
}

GLDCHandle Win32GLPlatform::BeginPaint(GLWindowHandle window, gdi::PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  const HWND w = WindowOf(window);
  ::PAINTSTRUCT system{};
  const HDC dc = ::BeginPaint(w, &system);
  // A paint the system did not begin is none to end.
  if (dc != nullptr) OpenPaints[w] = system;
  *paint = gdi::PAINTSTRUCT{};
  paint->hdc = reinterpret_cast<GLDCHandle>(dc);
  paint->fErase = system.fErase != FALSE;
  paint->left = system.rcPaint.left;
  paint->top = system.rcPaint.top;
  paint->right = system.rcPaint.right;
  paint->bottom = system.rcPaint.bottom;
  return paint->hdc;
}

bool Win32GLPlatform::EndPaint(GLWindowHandle window, const gdi::PAINTSTRUCT* paint) {
  if (paint == nullptr) return false;
  const HWND w = WindowOf(window);
  const auto open = OpenPaints.find(w);
  // Only a paint this layer began has the system's record to end it with.
  if (open == OpenPaints.end()) return false;
  const ::PAINTSTRUCT system = open->second;
  OpenPaints.erase(open);
  return ::EndPaint(w, &system) != FALSE;
}

int Win32GLPlatform::ChoosePixelFormat(GLDCHandle dc, const gdi::PIXELFORMATDESCRIPTOR* pfd) {
  if (pfd == nullptr) return 0;
  const SystemPfd request = SystemCopy(*pfd);
  return ::ChoosePixelFormat(DeviceOf(dc), &request);
}

bool Win32GLPlatform::SetPixelFormat(GLDCHandle dc, int format,
                                     const gdi::PIXELFORMATDESCRIPTOR* pfd) {
  if (pfd == nullptr) return ::SetPixelFormat(DeviceOf(dc), format, nullptr) != FALSE;
  const SystemPfd request = SystemCopy(*pfd);
  return ::SetPixelFormat(DeviceOf(dc), format, &request) != FALSE;
}

int Win32GLPlatform::DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                                         gdi::PIXELFORMATDESCRIPTOR* pfd) {
  // Without a record the system only counts the formats.
  if (pfd == nullptr) return ::DescribePixelFormat(DeviceOf(dc), format, 0, nullptr);
  SystemPfd described{};
  const int count = ::DescribePixelFormat(DeviceOf(dc), format, sizeof described, &described);
  // The caller's nBytes, never more than the record holds.
  if (count != 0) std::memcpy(pfd, &described, std::min<std::size_t>(nBytes, sizeof described));
  return count;
}

GLPaletteHandle Win32GLPlatform::CreatePalette(const gdi::LOGPALETTE* palette) {
  if (palette == nullptr) return nullptr;
  const PaletteBlock block = SystemBlock(*palette);
  return reinterpret_cast<GLPaletteHandle>(::CreatePalette(block.get()));
}

GLPaletteHandle Win32GLPlatform::SelectPalette(GLDCHandle dc, GLPaletteHandle palette,
                                               bool forceBackground) {
  return reinterpret_cast<GLPaletteHandle>(
      ::SelectPalette(DeviceOf(dc), PaletteOf(palette), forceBackground ? TRUE : FALSE));
}

unsigned Win32GLPlatform::RealizePalette(GLDCHandle dc) { return ::RealizePalette(DeviceOf(dc)); }

bool Win32GLPlatform::DeleteObject(GLPaletteHandle object) {
  return ::DeleteObject(PaletteOf(object)) != FALSE;
}

bool Win32GLPlatform::SwapBuffers(GLDCHandle dc) { return ::SwapBuffers(DeviceOf(dc)) != FALSE; }

GLRCHandle Win32GLPlatform::wglCreateContext(GLDCHandle dc) {
  return reinterpret_cast<GLRCHandle>(::wglCreateContext(DeviceOf(dc)));
}

bool Win32GLPlatform::wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) {
  return ::wglMakeCurrent(DeviceOf(dc), ContextOf(rc)) != FALSE;
}

bool Win32GLPlatform::wglDeleteContext(GLRCHandle rc) {
  return ::wglDeleteContext(ContextOf(rc)) != FALSE;
}

#pragma once
// The platform layer under the OpenGL panel: the device-context, pixel-format,
// palette and rendering-context calls that the panel makes, with handle types
// of our own. The program runs on the Qt-backed implementation
// (qt_gl_platform.h); tests run on a recording one.
//
// The descriptor and palette records keep the byte layout of the classic
// pixel-format descriptor and logical palette, so that what the panel writes
// into them can be checked byte for byte, and a Win32 layer can pass them to
// the system as they are. Everything lives in namespace gdi, beside the
// system's records of the same names when <windows.h> is included too.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// Opaque handles. Each implementation gives them its own meaning; a null
// handle means "none" and every implementation must accept it in every call.
// A window handle is the toolkit's native window as it stands (the X11
// window id, a Win32 HWND), pointer-sized; the others are the platform's own.
using GLWindowHandle = struct GLWindowHandleTag*;    // a window that can carry a GL surface
using GLDCHandle = struct GLDCHandleTag*;            // a device context of such a window
using GLRCHandle = struct GLRCHandleTag*;            // an OpenGL rendering context
using GLPaletteHandle = struct GLPaletteHandleTag*;  // a logical palette

// The descriptor's constants without their PFD_ prefix, as glc:: spells
// OpenGL's: <windows.h> defines the prefixed names as macros, and this header
// must live beside it in a Win32 platform layer.
namespace pfd {
// Flag bits of PIXELFORMATDESCRIPTOR::dwFlags.
inline constexpr std::uint32_t DOUBLEBUFFER = 0x00000001;
inline constexpr std::uint32_t STEREO = 0x00000002;
inline constexpr std::uint32_t DRAW_TO_WINDOW = 0x00000004;
inline constexpr std::uint32_t DRAW_TO_BITMAP = 0x00000008;
inline constexpr std::uint32_t SUPPORT_GDI = 0x00000010;
inline constexpr std::uint32_t SUPPORT_OPENGL = 0x00000020;
inline constexpr std::uint32_t GENERIC_FORMAT = 0x00000040;
inline constexpr std::uint32_t NEED_PALETTE = 0x00000080;
inline constexpr std::uint32_t NEED_SYSTEM_PALETTE = 0x00000100;
inline constexpr std::uint32_t SWAP_EXCHANGE = 0x00000200;
inline constexpr std::uint32_t SWAP_COPY = 0x00000400;

// Values of iPixelType and iLayerType.
inline constexpr std::uint8_t TYPE_RGBA = 0;
inline constexpr std::uint8_t TYPE_COLORINDEX = 1;
inline constexpr std::uint8_t MAIN_PLANE = 0;
inline constexpr std::uint8_t OVERLAY_PLANE = 1;
inline constexpr std::uint8_t UNDERLAY_PLANE = 0xFF;  // -1 as a byte
}  // namespace pfd

// The 40-byte pixel-format descriptor: two 16-bit words, a 32-bit flag word,
// twenty bytes, then three 32-bit masks; no padding anywhere.
struct PIXELFORMATDESCRIPTOR {
  std::uint16_t nSize;
  std::uint16_t nVersion;
  std::uint32_t dwFlags;
  std::uint8_t iPixelType;
  std::uint8_t cColorBits;
  std::uint8_t cRedBits;
  std::uint8_t cRedShift;
  std::uint8_t cGreenBits;
  std::uint8_t cGreenShift;
  std::uint8_t cBlueBits;
  std::uint8_t cBlueShift;
  std::uint8_t cAlphaBits;
  std::uint8_t cAlphaShift;
  std::uint8_t cAccumBits;
  std::uint8_t cAccumRedBits;
  std::uint8_t cAccumGreenBits;
  std::uint8_t cAccumBlueBits;
  std::uint8_t cAccumAlphaBits;
  std::uint8_t cDepthBits;
  std::uint8_t cStencilBits;
  std::uint8_t cAuxBuffers;
  std::uint8_t iLayerType;
  std::uint8_t bReserved;
  std::uint32_t dwLayerMask;
  std::uint32_t dwVisibleMask;
  std::uint32_t dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, nSize) == 0);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, nVersion) == 2);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwFlags) == 4);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iPixelType) == 8);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cColorBits) == 9);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cRedBits) == 10);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cRedShift) == 11);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cGreenBits) == 12);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cGreenShift) == 13);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cBlueBits) == 14);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cBlueShift) == 15);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAlphaBits) == 16);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAlphaShift) == 17);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAccumBits) == 18);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAccumRedBits) == 19);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAccumGreenBits) == 20);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAccumBlueBits) == 21);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAccumAlphaBits) == 22);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits) == 23);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cStencilBits) == 24);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cAuxBuffers) == 25);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iLayerType) == 26);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, bReserved) == 27);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask) == 28);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwVisibleMask) == 32);
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwDamageMask) == 36);

// One palette entry: red, green, blue and a flags byte, four bytes.
struct PALETTEENTRY {
  std::uint8_t peRed;
  std::uint8_t peGreen;
  std::uint8_t peBlue;
  std::uint8_t peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4);

inline constexpr std::uint16_t LOGPALETTE_VERSION = 0x300;

// A logical palette: version, the entry count as a 16-bit word, then the
// entries. The entries live in a vector instead of trailing the header, so
// the block is freed with the record.
struct LOGPALETTE {
  std::uint16_t palVersion = 0;
  std::uint16_t palNumEntries = 0;
  std::vector<PALETTEENTRY> palPalEntry;
};

// The paint record filled by BeginPaint and handed back to EndPaint.
struct PAINTSTRUCT {
  GLDCHandle hdc = nullptr;
  bool fErase = false;
  int left = 0, top = 0, right = 0, bottom = 0;  // the area to paint
};

// The calls the panel makes, written once: each platform declares its
// overrides from this list (GDI_PLATFORM_CALLS(X) gives X(result, name,
// (parameters)) a call). The panel checks none of the results.
//
// Window manager: GetDC, BeginPaint, EndPaint.
// Pixel formats: indices are 1-based, 0 means "no format". DescribePixelFormat
// fills *pfd (nBytes of it) with the description of format and returns the
// number of formats available, 0 on failure.
// Palettes: CreatePalette, SelectPalette, RealizePalette, DeleteObject.
// Then SwapBuffers, and the rendering contexts.
#define GDI_PLATFORM_CALLS(X)                                                               \
  X(::gdi::GLDCHandle, GetDC, (::gdi::GLWindowHandle window))                               \
  X(::gdi::GLDCHandle, BeginPaint, (::gdi::GLWindowHandle window, ::gdi::PAINTSTRUCT* paint)) \
  X(bool, EndPaint, (::gdi::GLWindowHandle window, const ::gdi::PAINTSTRUCT* paint))        \
  X(int, ChoosePixelFormat, (::gdi::GLDCHandle dc, const ::gdi::PIXELFORMATDESCRIPTOR* pfd)) \
  X(bool, SetPixelFormat,                                                                   \
    (::gdi::GLDCHandle dc, int format, const ::gdi::PIXELFORMATDESCRIPTOR* pfd))            \
  X(int, DescribePixelFormat,                                                               \
    (::gdi::GLDCHandle dc, int format, unsigned nBytes, ::gdi::PIXELFORMATDESCRIPTOR* pfd))  \
  X(::gdi::GLPaletteHandle, CreatePalette, (const ::gdi::LOGPALETTE* palette))              \
  X(::gdi::GLPaletteHandle, SelectPalette,                                                  \
    (::gdi::GLDCHandle dc, ::gdi::GLPaletteHandle palette, bool forceBackground))           \
  X(unsigned, RealizePalette, (::gdi::GLDCHandle dc))                                       \
  X(bool, DeleteObject, (::gdi::GLPaletteHandle object))                                    \
  X(bool, SwapBuffers, (::gdi::GLDCHandle dc))                                              \
  X(::gdi::GLRCHandle, wglCreateContext, (::gdi::GLDCHandle dc))                            \
  X(bool, wglMakeCurrent, (::gdi::GLDCHandle dc, ::gdi::GLRCHandle rc))                     \
  X(bool, wglDeleteContext, (::gdi::GLRCHandle rc))

class GLPlatform {
 public:
  virtual ~GLPlatform() = default;

#define GDI_DECLARE_CALL(Result, Name, Parameters) virtual Result Name Parameters = 0;
  GDI_PLATFORM_CALLS(GDI_DECLARE_CALL)
#undef GDI_DECLARE_CALL
};

}  // namespace gdi

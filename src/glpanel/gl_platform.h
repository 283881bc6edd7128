#pragma once
// The platform layer under the OpenGL panel: the device-context, pixel-format,
// palette and rendering-context calls that the panel makes, with handle types
// of our own. The program runs on the Qt-backed implementation
// (qt_gl_platform.h); tests run on a recording one.
//
// The descriptor and palette records keep the byte layout of the classic
// pixel-format descriptor and logical palette, so that what the panel writes
// into them can be checked byte for byte.

#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;

// Opaque handles. Each implementation gives them its own meaning; a null
// handle means "none" and every implementation must accept it in every call.
using GLWindowHandle = struct GLWindowHandleTag*;    // a window that can carry a GL surface
using GLDCHandle = struct GLDCHandleTag*;            // a device context of such a window
using GLRCHandle = struct GLRCHandleTag*;            // an OpenGL rendering context
using GLPaletteHandle = struct GLPaletteHandleTag*;  // a logical palette

// Flag bits of PIXELFORMATDESCRIPTOR::dwFlags.
inline constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr std::uint32_t PFD_STEREO = 0x00000002;
inline constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr std::uint32_t PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr std::uint32_t PFD_SUPPORT_GDI = 0x00000010;
inline constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr std::uint32_t PFD_GENERIC_FORMAT = 0x00000040;
inline constexpr std::uint32_t PFD_NEED_PALETTE = 0x00000080;
inline constexpr std::uint32_t PFD_NEED_SYSTEM_PALETTE = 0x00000100;
inline constexpr std::uint32_t PFD_SWAP_EXCHANGE = 0x00000200;
inline constexpr std::uint32_t PFD_SWAP_COPY = 0x00000400;

// Values of iPixelType and iLayerType.
inline constexpr std::uint8_t PFD_TYPE_RGBA = 0;
inline constexpr std::uint8_t PFD_TYPE_COLORINDEX = 1;
inline constexpr std::uint8_t PFD_MAIN_PLANE = 0;
inline constexpr std::uint8_t PFD_OVERLAY_PLANE = 1;
inline constexpr std::uint8_t PFD_UNDERLAY_PLANE = 0xFF;  // -1 as a byte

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

// The calls the panel makes. The panel checks none of the results.
class GLPlatform {
 public:
  virtual ~GLPlatform() = default;

  // The toolkit side: the window handle of a control, created on demand
  // (the control gets its own native window if it has none yet).
  virtual GLWindowHandle WindowHandle(QWidget* control) = 0;

  // Window manager.
  virtual GLDCHandle GetDC(GLWindowHandle window) = 0;
  virtual GLDCHandle BeginPaint(GLWindowHandle window, PAINTSTRUCT* paint) = 0;
  virtual bool EndPaint(GLWindowHandle window, const PAINTSTRUCT* paint) = 0;

  // Pixel formats. Indices are 1-based; 0 means "no format".
  virtual int ChoosePixelFormat(GLDCHandle dc, const PIXELFORMATDESCRIPTOR* pfd) = 0;
  virtual bool SetPixelFormat(GLDCHandle dc, int format, const PIXELFORMATDESCRIPTOR* pfd) = 0;
  // Fills *pfd (nBytes of it) with the description of format; returns the
  // number of formats available, 0 on failure.
  virtual int DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                                  PIXELFORMATDESCRIPTOR* pfd) = 0;

  // Palettes.
  virtual GLPaletteHandle CreatePalette(const LOGPALETTE* palette) = 0;
  virtual GLPaletteHandle SelectPalette(GLDCHandle dc, GLPaletteHandle palette,
                                        bool forceBackground) = 0;
  virtual unsigned RealizePalette(GLDCHandle dc) = 0;
  virtual bool DeleteObject(GLPaletteHandle object) = 0;

  virtual bool SwapBuffers(GLDCHandle dc) = 0;

  // Rendering contexts.
  virtual GLRCHandle wglCreateContext(GLDCHandle dc) = 0;
  virtual bool wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) = 0;
  virtual bool wglDeleteContext(GLRCHandle rc) = 0;
};

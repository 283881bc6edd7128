// The panel's platform seam compiled beside <windows.h>, as a Win32 platform
// layer will compile it: included before the system header (WINDOWS_H_LAST)
// or after it, nothing of the one may clash with the other. It also holds the
// seam's records and constants to the system's own, so that such a layer may
// hand the panel's descriptor to the system as it is. Compiled only, with
// the MinGW-w64 compiler; nothing runs.

#ifndef WINDOWS_H_LAST
#include <windows.h>
#endif

#include <cstddef>
#include <memory>

#include "gl_panel_host.h"
#include "gl_platform.h"
#include "glpanel.h"
#include "recording_gl_panel_host.h"
#include "recording_gl_platform.h"

#ifdef WINDOWS_H_LAST
#include <windows.h>
#endif

namespace {

// Each constant, ours beside the system's macro.
static_assert(gdi::pfd::DOUBLEBUFFER == PFD_DOUBLEBUFFER);
static_assert(gdi::pfd::STEREO == PFD_STEREO);
static_assert(gdi::pfd::DRAW_TO_WINDOW == PFD_DRAW_TO_WINDOW);
static_assert(gdi::pfd::DRAW_TO_BITMAP == PFD_DRAW_TO_BITMAP);
static_assert(gdi::pfd::SUPPORT_GDI == PFD_SUPPORT_GDI);
static_assert(gdi::pfd::SUPPORT_OPENGL == PFD_SUPPORT_OPENGL);
static_assert(gdi::pfd::GENERIC_FORMAT == PFD_GENERIC_FORMAT);
static_assert(gdi::pfd::NEED_PALETTE == PFD_NEED_PALETTE);
static_assert(gdi::pfd::NEED_SYSTEM_PALETTE == PFD_NEED_SYSTEM_PALETTE);
static_assert(gdi::pfd::SWAP_EXCHANGE == PFD_SWAP_EXCHANGE);
static_assert(gdi::pfd::SWAP_COPY == PFD_SWAP_COPY);
static_assert(gdi::pfd::TYPE_RGBA == PFD_TYPE_RGBA);
static_assert(gdi::pfd::TYPE_COLORINDEX == PFD_TYPE_COLORINDEX);
static_assert(gdi::pfd::MAIN_PLANE == PFD_MAIN_PLANE);
static_assert(gdi::pfd::OVERLAY_PLANE == PFD_OVERLAY_PLANE);
static_assert(gdi::pfd::UNDERLAY_PLANE == static_cast<BYTE>(PFD_UNDERLAY_PLANE));  // -1 as the byte

// The descriptor and a palette entry, field by field.
using OursPfd = gdi::PIXELFORMATDESCRIPTOR;
using TheirsPfd = ::PIXELFORMATDESCRIPTOR;
static_assert(sizeof(OursPfd) == sizeof(TheirsPfd));
#define SAME_FIELD(Ours, Theirs, Field)                                     \
  static_assert(offsetof(Ours, Field) == offsetof(Theirs, Field) &&         \
                sizeof(Ours::Field) == sizeof(Theirs::Field), #Field);
SAME_FIELD(OursPfd, TheirsPfd, nSize)
SAME_FIELD(OursPfd, TheirsPfd, nVersion)
SAME_FIELD(OursPfd, TheirsPfd, dwFlags)
SAME_FIELD(OursPfd, TheirsPfd, iPixelType)
SAME_FIELD(OursPfd, TheirsPfd, cColorBits)
SAME_FIELD(OursPfd, TheirsPfd, cRedBits)
SAME_FIELD(OursPfd, TheirsPfd, cRedShift)
SAME_FIELD(OursPfd, TheirsPfd, cGreenBits)
SAME_FIELD(OursPfd, TheirsPfd, cGreenShift)
SAME_FIELD(OursPfd, TheirsPfd, cBlueBits)
SAME_FIELD(OursPfd, TheirsPfd, cBlueShift)
SAME_FIELD(OursPfd, TheirsPfd, cAlphaBits)
SAME_FIELD(OursPfd, TheirsPfd, cAlphaShift)
SAME_FIELD(OursPfd, TheirsPfd, cAccumBits)
SAME_FIELD(OursPfd, TheirsPfd, cAccumRedBits)
SAME_FIELD(OursPfd, TheirsPfd, cAccumGreenBits)
SAME_FIELD(OursPfd, TheirsPfd, cAccumBlueBits)
SAME_FIELD(OursPfd, TheirsPfd, cAccumAlphaBits)
SAME_FIELD(OursPfd, TheirsPfd, cDepthBits)
SAME_FIELD(OursPfd, TheirsPfd, cStencilBits)
SAME_FIELD(OursPfd, TheirsPfd, cAuxBuffers)
SAME_FIELD(OursPfd, TheirsPfd, iLayerType)
SAME_FIELD(OursPfd, TheirsPfd, bReserved)
SAME_FIELD(OursPfd, TheirsPfd, dwLayerMask)
SAME_FIELD(OursPfd, TheirsPfd, dwVisibleMask)
SAME_FIELD(OursPfd, TheirsPfd, dwDamageMask)
using OursEntry = gdi::PALETTEENTRY;
using TheirsEntry = ::PALETTEENTRY;
static_assert(sizeof(OursEntry) == sizeof(TheirsEntry));
SAME_FIELD(OursEntry, TheirsEntry, peRed)
SAME_FIELD(OursEntry, TheirsEntry, peGreen)
SAME_FIELD(OursEntry, TheirsEntry, peBlue)
SAME_FIELD(OursEntry, TheirsEntry, peFlags)
#undef SAME_FIELD

// A Win32 layer's shape: its overrides declared from the seam's list, beside
// the system calls of the same names, which it reaches as ::Name.
class Win32LikePlatform final : public gdi::GLPlatform {
 public:
#define WINDOWS_CHECK_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;
  GDI_PLATFORM_CALLS(WINDOWS_CHECK_OVERRIDE)
#undef WINDOWS_CHECK_OVERRIDE
};

[[maybe_unused]] int ChooseForThePanel(HDC dc, const gdi::PIXELFORMATDESCRIPTOR& pfd) {
  return ::ChoosePixelFormat(dc, reinterpret_cast<const ::PIXELFORMATDESCRIPTOR*>(&pfd));
}

[[maybe_unused]] gdi::GLWindowHandle HandleOf(HWND window) {
  static_assert(sizeof(gdi::GLWindowHandle) == sizeof(HWND));
  return reinterpret_cast<gdi::GLWindowHandle>(window);
}

[[maybe_unused]] std::unique_ptr<TGLPanel> PanelOn(RecordingGLPanelHost& host) {
  return std::make_unique<TGLPanel>(host);
}

}  // namespace

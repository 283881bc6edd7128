#include "glpanel.h"

#include <algorithm>
#include <iterator>

using gdi::LOGPALETTE;
using gdi::PALETTEENTRY;

namespace {

// Descriptor flag bit of each TPFDFlag member: bit n for ordinal n.
constexpr std::uint16_t FlagBits[] = {
    gdi::pfd::DOUBLEBUFFER,   // GLf_DOUBLEBUFFER
    gdi::pfd::STEREO,         // GLf_STEREO
    gdi::pfd::DRAW_TO_WINDOW, // GLf_DRAW_TO_WINDOW
    gdi::pfd::DRAW_TO_BITMAP, // GLf_DRAW_TO_BITMAP
    gdi::pfd::SUPPORT_GDI,    // GLf_SUPPORT_GDI
    gdi::pfd::SUPPORT_OPENGL, // GLf_SUPPORT_OPENGL
    gdi::pfd::GENERIC_FORMAT, // GLf_GENERIC_FORMAT
    gdi::pfd::NEED_PALETTE,   // GLf_NEED_PALETTE
    gdi::pfd::NEED_SYSTEM_PALETTE,  // GLf_NEED_SYSTEM_PALETTE
    gdi::pfd::SWAP_EXCHANGE,  // GLf_SWAP_EXCHANGE
    gdi::pfd::SWAP_COPY,      // GLf_SWAP_COPY
};
static_assert(std::size(FlagBits) == TPFDFlags::Count);

// Value of PFDPixelType for each TPFDPixelType member.
constexpr std::int16_t PixelTypeValues[] = {
    gdi::pfd::TYPE_RGBA,        // GLp_TYPE_RGBA
    gdi::pfd::TYPE_COLORINDEX,  // GLp_TYPE_COLORINDEX
};
static_assert(std::size(PixelTypeValues) == TPFDPixelTypes::Count);

// Value of PFDLayerType for each TPFDLayerType member.
constexpr std::int16_t LayerTypeValues[] = {
    0,   // GLL_MAIN_PLANE
    1,   // GLL_OVERLAY_PLANE
    -1,  // GLL_UNDERLAY_PLANE: reaches the descriptor's byte as 0xFF
};
static_assert(std::size(LayerTypeValues) == TPFDLayerTypes::Count);

// A palette has at most 2^16 entries: its count is a 16-bit word, and a format
// that needs a palette never has that many colour bits anyway.
constexpr unsigned MaxPaletteBits = 16;

// One channel of a palette entry: the channel's bit field of index i,
// scaled so that the field's largest value gives 255.
std::uint8_t PaletteChannel(std::uint32_t i, unsigned bits, unsigned shift) {
  // The mask is kept in 8 bits: 8 or more bits scale as 8.
  const std::uint32_t mask = bits >= 8 ? 0xFFu : (1u << bits) - 1u;
  // A channel without bits has nothing to scale: it stays dark rather than
  // dividing by a mask of 0.
  if (mask == 0) return 0;
  const std::uint32_t field = shift >= 32 ? 0 : (i >> shift) & mask;
  return static_cast<std::uint8_t>(field * 255u / mask);
}

}  // namespace

LOGPALETTE BuildLogPalette(const gdi::PIXELFORMATDESCRIPTOR& pfd) {
  const unsigned bits = std::min<unsigned>(pfd.cColorBits, MaxPaletteBits);
  const std::uint32_t n = std::uint32_t{1} << bits;
  LOGPALETTE pal;
  pal.palVersion = gdi::LOGPALETTE_VERSION;
  pal.palNumEntries = static_cast<std::uint16_t>(n);  // 2^16 wraps to 0, as the word holds it
  pal.palPalEntry.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    PALETTEENTRY& e = pal.palPalEntry[i];
    e.peRed = PaletteChannel(i, pfd.cRedBits, pfd.cRedShift);
    e.peGreen = PaletteChannel(i, pfd.cGreenBits, pfd.cGreenShift);
    e.peBlue = PaletteChannel(i, pfd.cBlueBits, pfd.cBlueShift);
    e.peFlags = 0;
  }
  return pal;
}

TGLPanel::TGLPanel(TGLPanelHost& Host, GLPlatform* platform) : FHost(Host) {
  FormatChanged = false;
  // Straight into the storage: the setters would translate and raise FormatChanged.
  FGLPixelType = {GLp_TYPE_RGBA};
  FGLFlags = {GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL};
  FGLLayerType = {GLL_MAIN_PLANE};
  FGLColorBits = 24;
  FGLDepthBits = 32;
  TranslateFlags(FGLFlags);
  TranslatePixelType(FGLPixelType);
  TranslateLayerType(FGLLayerType);
  NeedsInit = true;

  if (platform == nullptr) {
    // The host is told the format the panel will ask for at its first paint
    // cycle: on Wayland a surface's buffers are made with the window, and a
    // context of another format cannot be made current on it later.
    FOwnedPlatform = FHost.MakePlatform(Descriptor());
    platform = FOwnedPlatform.get();
  }
  FPlatform = platform;
  FHost.Panel = this;
}

TGLPanel::~TGLPanel() {
  FHost.Panel = nullptr;
  if (!DesignTime()) {
    FPlatform->wglMakeCurrent(nullptr, nullptr);
    FPlatform->wglDeleteContext(RenderContext);
    if (PaletteHandle != nullptr) FPlatform->DeleteObject(PaletteHandle);
  }
  // The device context is left to the window, which goes with the panel.
}

// A new value is kept and, outside design time, translated into the
// descriptor's field at once; the format is then set again at the next paint
// cycle. Setting the value a property already has changes nothing.
template <class TSet>
void TGLPanel::SetFormatProperty(TSet& Field, TSet Value, void (TGLPanel::*Translate)(TSet)) {
  if (Value == Field) return;
  Field = Value;
  if (!DesignTime()) {
    (this->*Translate)(Value);
    FormatChanged = true;
  }
}

void TGLPanel::SetGLFlags(TPFDFlags Value) {
  SetFormatProperty(FGLFlags, Value, &TGLPanel::TranslateFlags);
}

void TGLPanel::SetGLLayerType(TPFDLayerTypes Value) {
  SetFormatProperty(FGLLayerType, Value, &TGLPanel::TranslateLayerType);
}

void TGLPanel::SetGLPixelType(TPFDPixelTypes Value) {
  SetFormatProperty(FGLPixelType, Value, &TGLPanel::TranslatePixelType);
}

void TGLPanel::TranslateFlags(TPFDFlags Value) {
  PFDFlags = 0;
  for (int n = 0; n < TPFDFlags::Count; ++n)
    if (Value.Contains(static_cast<TPFDFlag>(n))) PFDFlags |= FlagBits[n];
}

// Members are tested in ordinal order, so the last one present wins; an empty
// set leaves the previous translation.
void TGLPanel::TranslatePixelType(TPFDPixelTypes Value) {
  for (int n = 0; n < TPFDPixelTypes::Count; ++n)
    if (Value.Contains(static_cast<TPFDPixelType>(n))) PFDPixelType = PixelTypeValues[n];
}

void TGLPanel::TranslateLayerType(TPFDLayerTypes Value) {
  for (int n = 0; n < TPFDLayerTypes::Count; ++n)
    if (Value.Contains(static_cast<TPFDLayerType>(n))) PFDLayerType = LayerTypeValues[n];
}

gdi::PIXELFORMATDESCRIPTOR TGLPanel::Descriptor() const {
  // Only the translated fields and the two bit counts reach the descriptor,
  // each cut to its byte.
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFDFlags;
  pfd.iPixelType = static_cast<std::uint8_t>(PFDPixelType);
  pfd.cColorBits = static_cast<std::uint8_t>(FGLColorBits);
  pfd.cDepthBits = static_cast<std::uint8_t>(FGLDepthBits);
  pfd.iLayerType = static_cast<std::uint8_t>(PFDLayerType);
  return pfd;
}

void TGLPanel::SetupPixelFormat() {
  PIXELFORMATDESCRIPTOR pfd = Descriptor();
  const int format = FPlatform->ChoosePixelFormat(DeviceContext, &pfd);
  FPlatform->SetPixelFormat(DeviceContext, format, &pfd);
  FPlatform->DescribePixelFormat(DeviceContext, format, sizeof(PIXELFORMATDESCRIPTOR), &pfd);
  if ((pfd.dwFlags & gdi::pfd::NEED_PALETTE) == 0) return;

  gdi::GLPaletteHandle earlier = PaletteHandle;
  {
    const LOGPALETTE block = BuildLogPalette(pfd);
    PaletteHandle = FPlatform->CreatePalette(&block);
  }
  if (PaletteHandle != nullptr) {
    FPlatform->SelectPalette(DeviceContext, PaletteHandle, false);
    FPlatform->RealizePalette(DeviceContext);
  }
  // A later run (the format was changed) replaces the palette of an earlier
  // one; the earlier one would otherwise be lost for good, one per frame.
  if (earlier != nullptr && earlier != PaletteHandle) FPlatform->DeleteObject(earlier);
}

void TGLPanel::Redraw() {
  if (DesignTime()) return;
  if (FormatChanged) SetupPixelFormat();
  if (NeedsInit) {
    NeedsInit = false;
    DeviceContext = FPlatform->GetDC(Handle());
    SetupPixelFormat();
    RenderContext = FPlatform->wglCreateContext(DeviceContext);
    FPlatform->wglMakeCurrent(DeviceContext, RenderContext);
    Fire(OnGLInit);
    Fire(OnGLPrep);
    Fire(OnResize);
  }
  gdi::PAINTSTRUCT paint;
  FPlatform->BeginPaint(Handle(), &paint);
  Fire(OnGLDraw);
  // The property decides, not the format the platform chose.
  if (FGLFlags.Contains(GLf_DOUBLEBUFFER)) FPlatform->SwapBuffers(DeviceContext);
  FPlatform->EndPaint(Handle(), &paint);
}

void TGLPanel::Resize() { Fire(OnResize); }

void TGLPanel::HostExposed() {
  // Frames are drawn only when the owner calls Redraw, so the owner is asked
  // for a paint; the host's toolkit makes the requests of one pass of its
  // event loop one paint.
  if (!DesignTime()) FHost.InvalidateOwner();
}

bool TGLPanel::PaletteChanged() {
  if (DesignTime() || PaletteHandle == nullptr) return false;
  FPlatform->SelectPalette(DeviceContext, PaletteHandle, false);
  FPlatform->RealizePalette(DeviceContext);
  return true;
}

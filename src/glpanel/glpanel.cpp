#include "glpanel.h"

#include <QResizeEvent>
#include <QWindow>

#include <algorithm>

#include "qt_gl_platform.h"

namespace {

// Descriptor flag bit of each TPFDFlag member: bit n for ordinal n.
constexpr std::uint16_t FlagBits[] = {
    PFD_DOUBLEBUFFER,   // GLf_DOUBLEBUFFER
    PFD_STEREO,         // GLf_STEREO
    PFD_DRAW_TO_WINDOW, // GLf_DRAW_TO_WINDOW
    PFD_DRAW_TO_BITMAP, // GLf_DRAW_TO_BITMAP
    PFD_SUPPORT_GDI,    // GLf_SUPPORT_GDI
    PFD_SUPPORT_OPENGL, // GLf_SUPPORT_OPENGL
    PFD_GENERIC_FORMAT, // GLf_GENERIC_FORMAT
    PFD_NEED_PALETTE,   // GLf_NEED_PALETTE
    PFD_NEED_SYSTEM_PALETTE,  // GLf_NEED_SYSTEM_PALETTE
    PFD_SWAP_EXCHANGE,  // GLf_SWAP_EXCHANGE
    PFD_SWAP_COPY,      // GLf_SWAP_COPY
};
static_assert(std::size(FlagBits) == TPFDFlags::Count);

// Value of PFDPixelType for each TPFDPixelType member.
constexpr std::int16_t PixelTypeValues[] = {
    PFD_TYPE_RGBA,        // GLp_TYPE_RGBA
    PFD_TYPE_COLORINDEX,  // GLp_TYPE_COLORINDEX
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

LOGPALETTE BuildLogPalette(const PIXELFORMATDESCRIPTOR& pfd) {
  const unsigned bits = std::min<unsigned>(pfd.cColorBits, MaxPaletteBits);
  const std::uint32_t n = std::uint32_t{1} << bits;
  LOGPALETTE pal;
  pal.palVersion = LOGPALETTE_VERSION;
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

TGLPanel::TGLPanel(QWidget* Owner, GLPlatform* platform) : QWidget(Owner) {
  // The panel draws nothing of its own: no background, no frame.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);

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
    // The window is given the format the panel will ask for at its first
    // paint cycle: on Wayland a surface's buffers are made with the window,
    // and a context of another format cannot be made current on it later.
    const PIXELFORMATDESCRIPTOR expected = Descriptor();
    FOwnedPlatform = std::make_unique<QtGLPlatform>(this, &expected);
    platform = FOwnedPlatform.get();
  }
  FPlatform = platform;
}

TGLPanel::~TGLPanel() {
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

PIXELFORMATDESCRIPTOR TGLPanel::Descriptor() const {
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
  if ((pfd.dwFlags & PFD_NEED_PALETTE) == 0) return;

  GLPaletteHandle earlier = PaletteHandle;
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

GLWindowHandle TGLPanel::Handle() {
  if (FHandle == nullptr) FHandle = FPlatform->WindowHandle(this);
  return FHandle;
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
  PAINTSTRUCT paint;
  FPlatform->BeginPaint(Handle(), &paint);
  Fire(OnGLDraw);
  // The property decides, not the format the platform chose.
  if (FGLFlags.Contains(GLf_DOUBLEBUFFER)) FPlatform->SwapBuffers(DeviceContext);
  FPlatform->EndPaint(Handle(), &paint);
}

void TGLPanel::Resize() { Fire(OnResize); }

bool TGLPanel::OnScreen() const {
  // The top-level window's state: a native child of a minimised window is
  // still taken for exposed, and a Wayland subsurface never is.
  const QWindow* shown = window()->windowHandle();
  return isVisible() && shown != nullptr && shown->isExposed();
}

void TGLPanel::paintEvent(QPaintEvent*) {
  // The window system lost what the panel showed (it was covered, or unmapped
  // and mapped again). Frames are drawn only when the owner calls Redraw, so
  // the owner is asked for a paint; the requests of one pass of the event loop
  // become one paint.
  if (DesignTime()) return;
  if (QWidget* owner = parentWidget()) owner->update();
}

bool TGLPanel::event(QEvent* event) {
  // On a screen of another scale the panel keeps its size in the window's
  // units but not in pixels: for the window it is resized all the same.
  // The ratio is taken when the panel is shown; before, it has no screen.
  if (event->type() == QEvent::Show) {
    FPixelRatio = devicePixelRatioF();
  } else if (event->type() == QEvent::ScreenChangeInternal && isVisible() &&
             devicePixelRatioF() != FPixelRatio) {
    FPixelRatio = devicePixelRatioF();
    Resize();
  }
  return QWidget::event(event);
}

void TGLPanel::resizeEvent(QResizeEvent*) {
  // A panel that is not shown yet is still being set up by its owner's form:
  // the size it is given then is no resize to report.
  if (isVisible()) {
    FPixelRatio = devicePixelRatioF();
    Resize();
  }
}

QPaintEngine* TGLPanel::paintEngine() const {
  // Painted on screen by OpenGL only; Qt has no engine to paint it with.
  return nullptr;
}

#include "qt_gl_platform.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <algorithm>
#include <cstring>

using gdi::GLDCHandle;
using gdi::GLPaletteHandle;
using gdi::GLRCHandle;
using gdi::GLWindowHandle;
using gdi::LOGPALETTE;
using gdi::PAINTSTRUCT;
using gdi::PIXELFORMATDESCRIPTOR;

struct QtGLPlatform::DeviceContext {
  QPointer<QWidget> widget;          // the widget whose surface this stands for
  QWindow* Surface() const {
    // The native window: usable for GL only once its platform window exists.
    if (widget.isNull()) return nullptr;
    QWindow* w = widget->windowHandle();
    return w != nullptr && w->handle() != nullptr ? w : nullptr;
  }
  int format = 0;                    // set once, like a window's pixel format
  Palette* palette = nullptr;        // selected palette
  RenderContext* current = nullptr;  // context last made current on this DC
};

struct QtGLPlatform::RenderContext {
  std::unique_ptr<QOpenGLContext> context;
};

struct QtGLPlatform::Palette {
  LOGPALETTE log;
};

namespace {

template <typename Handle, typename Record>
Handle HandleOf(Record* r) {
  return reinterpret_cast<Handle>(r);
}

template <typename Record, typename Handle>
Record* FindIn(const std::vector<std::unique_ptr<Record>>& records, Handle h) {
  if (h == nullptr) return nullptr;
  for (const auto& r : records)
    if (HandleOf<Handle>(r.get()) == h) return r.get();
  return nullptr;
}

int SizeOrZero(int bits) { return bits > 0 ? bits : 0; }

}  // namespace

QWidget* QtGLPlatform::Find(GLWindowHandle h) const {
  if (h == nullptr) return nullptr;
  const auto id = reinterpret_cast<WId>(h);
  // The prepared control first: it is the panel's, and the one asked for.
  if (!Prepared.isNull() && Prepared->internalWinId() == id) return Prepared.data();
  return QWidget::find(id);
}

QtGLPlatform::DeviceContext* QtGLPlatform::Find(GLDCHandle h) const { return FindIn(DeviceContexts, h); }
QtGLPlatform::RenderContext* QtGLPlatform::Find(GLRCHandle h) const { return FindIn(RenderContexts, h); }
QtGLPlatform::Palette* QtGLPlatform::Find(GLPaletteHandle h) const { return FindIn(Palettes, h); }

QtGLPlatform::QtGLPlatform(QWidget* control, const PIXELFORMATDESCRIPTOR* expected)
    : Prepared(control) {
  if (control != nullptr) PrepareControl(control, expected);
}

QtGLPlatform::~QtGLPlatform() {
  // Contexts go before the windows they were bound to; leave none of ours current.
  QOpenGLContext* current = QOpenGLContext::currentContext();
  for (const auto& rc : RenderContexts)
    if (rc->context.get() == current) current->doneCurrent();
  RenderContexts.clear();
}

void QtGLPlatform::PrepareControl(QWidget* control, const PIXELFORMATDESCRIPTOR* expected) {
  // Only the control becomes native; its ancestors and siblings keep painting
  // through Qt's backing store, which leaves the area of the control's own
  // window alone. A native sibling would be a surface of its own that, on
  // Wayland, never gets a buffer: the controls would stop updating on screen.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  control->setAttribute(Qt::WA_DontCreateNativeAncestors);
  control->setAttribute(Qt::WA_NativeWindow);
  control->setAttribute(Qt::WA_PaintOnScreen);
  control->setAttribute(Qt::WA_NoSystemBackground);
  // The surface type decides the native window's visual, so it must be set
  // before the platform window is made; a window made already keeps its type.
  QWindow* w = control->windowHandle();
  if (w == nullptr || w->handle() != nullptr) return;
  w->setSurfaceType(QSurface::OpenGLSurface);
  if (expected != nullptr) w->setFormat(FormatFor(*expected));
}

QSurfaceFormat QtGLPlatform::FormatFor(const PIXELFORMATDESCRIPTOR& pfd) {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  // Fixed-function OpenGL 1.1 and GLU need a compatibility context.
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  // Colour bits are shared out as the packed formats do: 8 as 3-3-2,
  // 15 as 5-5-5, 16 as 5-6-5, 24 and up as 8-8-8. Every surface is RGBA: a
  // colour-index request gets the nearest RGBA format, and layers other than
  // the main plane do not exist, so the layer type is not looked at.
  if (pfd.cColorBits > 0) {
    const int bits = pfd.cColorBits;
    const int blue = bits / 3;
    const int red = (bits - blue) / 2;
    const int green = bits - blue - red;
    f.setRedBufferSize(std::min(red, 8));
    f.setGreenBufferSize(std::min(green, 8));
    f.setBlueBufferSize(std::min(blue, 8));
  }
  // No alpha unless asked for: a compositor would blend a surface with alpha
  // into what lies under it. The buffer may still have 32 bits a pixel (on
  // Wayland it does), whose fourth byte then holds the clear colour's alpha,
  // 0.5 (SceneBackground); the surface's format has no alpha, so the
  // compositor shows it opaque, and only a screenshot that reads that byte
  // as alpha shows 0.5 (wayland_window_test multiplies the colours back).
  f.setAlphaBufferSize(pfd.cAlphaBits);
  f.setDepthBufferSize(pfd.cDepthBits);
  f.setStencilBufferSize(pfd.cStencilBits);
  f.setSwapBehavior((pfd.dwFlags & gdi::pfd::DOUBLEBUFFER) != 0 ? QSurfaceFormat::DoubleBuffer
                                                               : QSurfaceFormat::SingleBuffer);
  f.setStereo((pfd.dwFlags & gdi::pfd::STEREO) != 0);
  return f;
}

PIXELFORMATDESCRIPTOR QtGLPlatform::DescriptorOf(const QSurfaceFormat& format) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = gdi::pfd::DRAW_TO_WINDOW | gdi::pfd::SUPPORT_OPENGL;
  if (format.swapBehavior() != QSurfaceFormat::SingleBuffer) pfd.dwFlags |= gdi::pfd::DOUBLEBUFFER;
  if (format.stereo()) pfd.dwFlags |= gdi::pfd::STEREO;
  pfd.iPixelType = gdi::pfd::TYPE_RGBA;
  const int red = SizeOrZero(format.redBufferSize());
  const int green = SizeOrZero(format.greenBufferSize());
  const int blue = SizeOrZero(format.blueBufferSize());
  const int alpha = SizeOrZero(format.alphaBufferSize());
  // X packs true-colour pixels with blue lowest, then green, red and alpha.
  pfd.cColorBits = static_cast<std::uint8_t>(red + green + blue);
  pfd.cRedBits = static_cast<std::uint8_t>(red);
  pfd.cRedShift = static_cast<std::uint8_t>(blue + green);
  pfd.cGreenBits = static_cast<std::uint8_t>(green);
  pfd.cGreenShift = static_cast<std::uint8_t>(blue);
  pfd.cBlueBits = static_cast<std::uint8_t>(blue);
  pfd.cBlueShift = 0;
  pfd.cAlphaBits = static_cast<std::uint8_t>(alpha);
  pfd.cAlphaShift = static_cast<std::uint8_t>(alpha > 0 ? red + green + blue : 0);
  pfd.cDepthBits = static_cast<std::uint8_t>(SizeOrZero(format.depthBufferSize()));
  pfd.cStencilBits = static_cast<std::uint8_t>(SizeOrZero(format.stencilBufferSize()));
  pfd.iLayerType = gdi::pfd::MAIN_PLANE;
  return pfd;
}

GLWindowHandle QtGLPlatform::NativeHandleOf(QWidget* control) {
  if (control == nullptr) return nullptr;
  // A control that has its native window already keeps it as it is; one
  // without gets it made for GL.
  if (control->internalWinId() == 0) PrepareControl(control);
  return reinterpret_cast<GLWindowHandle>(control->winId());
}

GLDCHandle QtGLPlatform::GetDC(GLWindowHandle window) {
  QWidget* w = Find(window);
  if (w == nullptr) return nullptr;
  // One device context per widget, held for the widget's life.
  for (const auto& dc : DeviceContexts)
    if (dc->widget == w) return HandleOf<GLDCHandle>(dc.get());
  DeviceContexts.push_back(std::make_unique<DeviceContext>());
  DeviceContexts.back()->widget = w;
  return HandleOf<GLDCHandle>(DeviceContexts.back().get());
}

GLDCHandle QtGLPlatform::BeginPaint(GLWindowHandle window, PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  QWidget* w = Find(window);
  if (w == nullptr) return nullptr;
  paint->hdc = GetDC(window);
  paint->right = w->width();
  paint->bottom = w->height();
  return paint->hdc;
}

bool QtGLPlatform::EndPaint(GLWindowHandle window, const PAINTSTRUCT* paint) {
  return paint != nullptr && Find(window) != nullptr;
}

int QtGLPlatform::ChoosePixelFormat(GLDCHandle dc, const PIXELFORMATDESCRIPTOR* pfd) {
  if (Find(dc) == nullptr || pfd == nullptr) return 0;
  const QSurfaceFormat requested = FormatFor(*pfd);
  for (std::size_t i = 0; i < Formats.size(); ++i)
    if (Formats[i].requested == requested) return static_cast<int>(i + 1);

  // What a context made with this format really gets. Making the probe may
  // switch the current context behind Qt's back, so the current one is bound
  // again afterwards.
  QOpenGLContext* current = QOpenGLContext::currentContext();
  QSurface* currentSurface = current != nullptr ? current->surface() : nullptr;
  QSurfaceFormat actual;
  bool made = false;
  {
    QOpenGLContext probe;
    probe.setFormat(requested);
    made = probe.create();
    if (made) actual = probe.format();
  }
  if (current != nullptr && currentSurface != nullptr) current->makeCurrent(currentSurface);
  if (!made) return 0;
  Formats.push_back({requested, actual});
  return static_cast<int>(Formats.size());
}

bool QtGLPlatform::SetPixelFormat(GLDCHandle dc, int format, const PIXELFORMATDESCRIPTOR*) {
  DeviceContext* d = Find(dc);
  if (d == nullptr || format < 1 || format > static_cast<int>(Formats.size())) return false;
  // A window takes a pixel format once; asking again for the same one is fine.
  if (d->format != 0) return d->format == format;
  d->format = format;
  if (!d->widget.isNull())
    if (QWindow* w = d->widget->windowHandle(); w != nullptr && w->handle() == nullptr)
      w->setFormat(Formats[format - 1].requested);
  return true;
}

int QtGLPlatform::DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                                      PIXELFORMATDESCRIPTOR* pfd) {
  if (Find(dc) == nullptr || format < 1 || format > static_cast<int>(Formats.size())) return 0;
  if (pfd != nullptr) {
    const PIXELFORMATDESCRIPTOR described = DescriptorOf(Formats[format - 1].actual);
    std::memcpy(pfd, &described, std::min<std::size_t>(nBytes, sizeof described));
  }
  return static_cast<int>(Formats.size());
}

GLPaletteHandle QtGLPlatform::CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr) return nullptr;
  Palettes.push_back(std::make_unique<Palette>());
  Palettes.back()->log = *palette;
  return HandleOf<GLPaletteHandle>(Palettes.back().get());
}

GLPaletteHandle QtGLPlatform::SelectPalette(GLDCHandle dc, GLPaletteHandle palette, bool) {
  DeviceContext* d = Find(dc);
  Palette* p = Find(palette);
  if (d == nullptr || p == nullptr) return nullptr;
  Palette* previous = d->palette;
  d->palette = p;
  return HandleOf<GLPaletteHandle>(previous);
}

unsigned QtGLPlatform::RealizePalette(GLDCHandle) {
  // True-colour surfaces have no system palette to map entries into.
  return 0;
}

bool QtGLPlatform::DeleteObject(GLPaletteHandle object) {
  Palette* p = Find(object);
  if (p == nullptr) return false;
  for (const auto& dc : DeviceContexts)
    if (dc->palette == p) dc->palette = nullptr;
  std::erase_if(Palettes, [p](const auto& r) { return r.get() == p; });
  return true;
}

bool QtGLPlatform::SwapBuffers(GLDCHandle dc) {
  DeviceContext* d = Find(dc);
  if (d == nullptr || d->current == nullptr) return false;
  QWindow* surface = d->Surface();
  if (surface == nullptr) return false;
  d->current->context->swapBuffers(surface);
  return true;
}

GLRCHandle QtGLPlatform::wglCreateContext(GLDCHandle dc) {
  DeviceContext* d = Find(dc);
  // Like the platform: no context for a device context without a pixel format.
  if (d == nullptr || d->format == 0) return nullptr;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(Formats[d->format - 1].requested);
  if (!context->create()) return nullptr;
  RenderContexts.push_back(std::make_unique<RenderContext>());
  RenderContexts.back()->context = std::move(context);
  return HandleOf<GLRCHandle>(RenderContexts.back().get());
}

bool QtGLPlatform::wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) {
  if (rc == nullptr) {
    // Nothing current any more on this thread (only contexts of ours are touched).
    QOpenGLContext* current = QOpenGLContext::currentContext();
    for (const auto& r : RenderContexts)
      if (r->context.get() == current) current->doneCurrent();
    return true;
  }
  DeviceContext* d = Find(dc);
  RenderContext* r = Find(rc);
  if (d == nullptr || r == nullptr) return false;
  QWindow* surface = d->Surface();
  if (surface == nullptr || !r->context->makeCurrent(surface)) return false;
  d->current = r;
  return true;
}

bool QtGLPlatform::wglDeleteContext(GLRCHandle rc) {
  RenderContext* r = Find(rc);
  if (r == nullptr) return false;
  if (QOpenGLContext::currentContext() == r->context.get()) r->context->doneCurrent();
  for (const auto& dc : DeviceContexts)
    if (dc->current == r) dc->current = nullptr;
  std::erase_if(RenderContexts, [r](const auto& p) { return p.get() == r; });
  return true;
}

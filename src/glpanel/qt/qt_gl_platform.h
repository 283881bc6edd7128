#pragma once
// The platform layer the program runs on: real OpenGL contexts through Qt.
//
// A window handle is the native window (winId) of a widget whose surface is
// an OpenGL surface; its device context stands for that widget's surface, and
// so outlives a native window that Qt makes again. A pixel format
// is a QSurfaceFormat mapped from a requested descriptor; describing it reports
// what a context created with it really got. A rendering context is a
// QOpenGLContext; making it current binds it to the device context's window on
// the calling thread, where it stays until made not current or deleted.
// Palettes are kept as plain records: every surface Qt offers is true colour.
//
// Every call accepts null and stale handles: it then does nothing and reports
// failure, so that a panel whose format or context could not be had simply
// draws nothing.

#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "gl_platform.h"

class QOpenGLContext;
class QWindow;

class QtGLPlatform : public gdi::GLPlatform {
 public:
  using PIXELFORMATDESCRIPTOR = gdi::PIXELFORMATDESCRIPTOR;

  // Prepares control (when given) to carry an OpenGL surface of the format
  // expected asks for (when given). This must happen before its native window
  // exists, so the panel's host does it when the panel is built.
  explicit QtGLPlatform(QWidget* control = nullptr,
                        const PIXELFORMATDESCRIPTOR* expected = nullptr);
  ~QtGLPlatform() override;
  QtGLPlatform(const QtGLPlatform&) = delete;
  QtGLPlatform& operator=(const QtGLPlatform&) = delete;

  // Gives control a native window with an OpenGL surface type, and the
  // format expected asks for when given.
  static void PrepareControl(QWidget* control, const PIXELFORMATDESCRIPTOR* expected = nullptr);

  // The native window of control as a window handle: made now if it is not
  // there yet, prepared for an OpenGL surface first.
  static gdi::GLWindowHandle NativeHandleOf(QWidget* control);

  // The surface format a descriptor asks for.
  static QSurfaceFormat FormatFor(const PIXELFORMATDESCRIPTOR& pfd);
  // The descriptor of what a format really is.
  static PIXELFORMATDESCRIPTOR DescriptorOf(const QSurfaceFormat& format);

#define QT_GL_PLATFORM_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;
  GDI_PLATFORM_CALLS(QT_GL_PLATFORM_OVERRIDE)
#undef QT_GL_PLATFORM_OVERRIDE

 private:
  struct DeviceContext;
  struct RenderContext;
  struct Palette;

  // The widget whose native window a handle is (null for none or a stale one).
  QWidget* Find(gdi::GLWindowHandle h) const;
  DeviceContext* Find(gdi::GLDCHandle h) const;
  RenderContext* Find(gdi::GLRCHandle h) const;
  Palette* Find(gdi::GLPaletteHandle h) const;

  QPointer<QWidget> Prepared;  // the control given to the constructor
  std::vector<std::unique_ptr<DeviceContext>> DeviceContexts;
  std::vector<std::unique_ptr<RenderContext>> RenderContexts;
  std::vector<std::unique_ptr<Palette>> Palettes;
  // Pixel formats chosen so far, by 1-based index: what was asked of Qt and
  // what a context made with it really got.
  struct Format {
    QSurfaceFormat requested;
    QSurfaceFormat actual;
  };
  std::vector<Format> Formats;
};

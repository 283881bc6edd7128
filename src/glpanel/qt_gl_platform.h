#pragma once
// The platform layer the program runs on: real OpenGL contexts through Qt.
//
// A window handle is a widget with its own native window whose surface is an
// OpenGL surface; its device context stands for that surface. A pixel format
// is a QSurfaceFormat mapped from a requested descriptor; describing it reports
// what a context created with it really got. A rendering context is a
// QOpenGLContext; making it current binds it to the device context's window on
// the calling thread, where it stays until made not current or deleted.
// Palettes are kept as plain records: every surface Qt offers is true colour.
//
// Every call accepts null and stale handles: it then does nothing and reports
// failure, so that a panel whose format or context could not be had simply
// draws nothing.

#include <QSurfaceFormat>

#include <map>
#include <memory>
#include <vector>

#include "gl_platform.h"

class QOpenGLContext;
class QWindow;

class QtGLPlatform : public GLPlatform {
 public:
  // Prepares control (when given) to carry an OpenGL surface of the format
  // expected asks for (when given). This must happen before its native window
  // exists, so the panel does it when it is built.
  explicit QtGLPlatform(QWidget* control = nullptr,
                        const PIXELFORMATDESCRIPTOR* expected = nullptr);
  ~QtGLPlatform() override;
  QtGLPlatform(const QtGLPlatform&) = delete;
  QtGLPlatform& operator=(const QtGLPlatform&) = delete;

  // Gives control a native window with an OpenGL surface type, and the
  // format expected asks for when given.
  static void PrepareControl(QWidget* control, const PIXELFORMATDESCRIPTOR* expected = nullptr);

  // The surface format a descriptor asks for.
  static QSurfaceFormat FormatFor(const PIXELFORMATDESCRIPTOR& pfd);
  // The descriptor of what a format really is.
  static PIXELFORMATDESCRIPTOR DescriptorOf(const QSurfaceFormat& format);

  GLWindowHandle WindowHandle(QWidget* control) override;
  GLDCHandle GetDC(GLWindowHandle window) override;
  GLDCHandle BeginPaint(GLWindowHandle window, PAINTSTRUCT* paint) override;
  bool EndPaint(GLWindowHandle window, const PAINTSTRUCT* paint) override;
  int ChoosePixelFormat(GLDCHandle dc, const PIXELFORMATDESCRIPTOR* pfd) override;
  bool SetPixelFormat(GLDCHandle dc, int format, const PIXELFORMATDESCRIPTOR* pfd) override;
  int DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                          PIXELFORMATDESCRIPTOR* pfd) override;
  GLPaletteHandle CreatePalette(const LOGPALETTE* palette) override;
  GLPaletteHandle SelectPalette(GLDCHandle dc, GLPaletteHandle palette,
                                bool forceBackground) override;
  unsigned RealizePalette(GLDCHandle dc) override;
  bool DeleteObject(GLPaletteHandle object) override;
  bool SwapBuffers(GLDCHandle dc) override;
  GLRCHandle wglCreateContext(GLDCHandle dc) override;
  bool wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) override;
  bool wglDeleteContext(GLRCHandle rc) override;

 private:
  struct Window;
  struct DeviceContext;
  struct RenderContext;
  struct Palette;

  Window* Find(GLWindowHandle h) const;
  DeviceContext* Find(GLDCHandle h) const;
  RenderContext* Find(GLRCHandle h) const;
  Palette* Find(GLPaletteHandle h) const;

  std::vector<std::unique_ptr<Window>> Windows;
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

#pragma once
// The platform layer in the browser: WebGL contexts on canvas elements.
//
// A window handle is a WebGLCanvas, the canvas the panel's host placed in
// the page; its device context is the same canvas. There is one pixel
// format, the one WebGL gives a canvas made without alpha: 24 colour bits,
// a depth buffer, double-buffered by the browser, which shows a frame once
// the script that drew it returns. Its drawing buffer is kept between
// frames, so a frame stays until the owner draws the next one. Palettes do
// not exist there: none is made.
//
// Every call accepts null handles: it then does nothing and reports failure.

#include <string>

#include "gl_platform.h"

// A canvas of the page, found by a CSS selector.
struct WebGLCanvas {
  std::string Selector;
};

class WebGLPlatform : public gdi::GLPlatform {
 public:
  // The format every canvas has, as a descriptor.
  static gdi::PIXELFORMATDESCRIPTOR CanvasFormat();

#define WEB_GL_PLATFORM_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;
  GDI_PLATFORM_CALLS(WEB_GL_PLATFORM_OVERRIDE)
#undef WEB_GL_PLATFORM_OVERRIDE
};

#include "web_gl_platform.h"

#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <cstring>

using gdi::GLDCHandle;
using gdi::GLPaletteHandle;
using gdi::GLRCHandle;
using gdi::GLWindowHandle;
using gdi::PIXELFORMATDESCRIPTOR;

namespace {

// The one format's number.
constexpr int CanvasFormatIndex = 1;

WebGLCanvas* CanvasOf(GLDCHandle dc) { return reinterpret_cast<WebGLCanvas*>(dc); }

GLRCHandle ToHandle(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
  return reinterpret_cast<GLRCHandle>(static_cast<std::intptr_t>(context));
}
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE FromHandle(GLRCHandle rc) {
  return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(rc));
}

}  // namespace

PIXELFORMATDESCRIPTOR WebGLPlatform::CanvasFormat() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = gdi::pfd::DOUBLEBUFFER | gdi::pfd::DRAW_TO_WINDOW | gdi::pfd::SUPPORT_OPENGL;
  pfd.iPixelType = gdi::pfd::TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cRedBits = 8;
  pfd.cRedShift = 16;
  pfd.cGreenBits = 8;
  pfd.cGreenShift = 8;
  pfd.cBlueBits = 8;
  pfd.cBlueShift = 0;
  pfd.cDepthBits = 24;
  pfd.iLayerType = gdi::pfd::MAIN_PLANE;
  return pfd;
}

GLDCHandle WebGLPlatform::GetDC(GLWindowHandle window) { return reinterpret_cast<GLDCHandle>(window); }

GLDCHandle WebGLPlatform::BeginPaint(GLWindowHandle window, gdi::PAINTSTRUCT* paint) {
  if (paint != nullptr) paint->hdc = GetDC(window);
  return GetDC(window);
}

bool WebGLPlatform::EndPaint(GLWindowHandle window, const gdi::PAINTSTRUCT*) {
  return window != nullptr;
}

int WebGLPlatform::ChoosePixelFormat(GLDCHandle dc, const PIXELFORMATDESCRIPTOR*) {
  return dc != nullptr ? CanvasFormatIndex : 0;
}

bool WebGLPlatform::SetPixelFormat(GLDCHandle dc, int format, const PIXELFORMATDESCRIPTOR*) {
  return dc != nullptr && format == CanvasFormatIndex;
}

int WebGLPlatform::DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                                       PIXELFORMATDESCRIPTOR* pfd) {
  if (dc == nullptr || format != CanvasFormatIndex) return 0;
  if (pfd != nullptr) {
    const PIXELFORMATDESCRIPTOR described = CanvasFormat();
    std::memcpy(pfd, &described, nBytes < sizeof described ? nBytes : sizeof described);
  }
  return 1;
}

GLPaletteHandle WebGLPlatform::CreatePalette(const gdi::LOGPALETTE*) { return nullptr; }
GLPaletteHandle WebGLPlatform::SelectPalette(GLDCHandle, GLPaletteHandle, bool) { return nullptr; }
unsigned WebGLPlatform::RealizePalette(GLDCHandle) { return 0; }
bool WebGLPlatform::DeleteObject(GLPaletteHandle) { return false; }

// The browser shows what was drawn once the script returns.
bool WebGLPlatform::SwapBuffers(GLDCHandle dc) { return dc != nullptr; }

GLRCHandle WebGLPlatform::wglCreateContext(GLDCHandle dc) {
  if (dc == nullptr) return nullptr;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // Opaque, so the page behind does not show through the frame's alpha; no
  // smoothing, so a point stays whole pixels; the buffer kept between frames.
  attributes.alpha = false;
  attributes.depth = true;
  // A stencil buffer too: browsers then give a 24-bit depth buffer rather than
  // a 16-bit one, and near points hide far ones as on the desktop.
  attributes.stencil = true;
  attributes.antialias = false;
  attributes.preserveDrawingBuffer = true;
  attributes.majorVersion = 1;
  // The scene draws with WebGL 1 alone; enabling every extension the
  // browser offers would cost a call each before the first frame.
  attributes.enableExtensionsByDefault = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(CanvasOf(dc)->Selector.c_str(), &attributes);
  return context > 0 ? ToHandle(context) : nullptr;
}

bool WebGLPlatform::wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) {
  if (dc == nullptr || rc == nullptr) {
    emscripten_webgl_make_context_current(0);
    return rc == nullptr;
  }
  return emscripten_webgl_make_context_current(FromHandle(rc)) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebGLPlatform::wglDeleteContext(GLRCHandle rc) {
  if (rc == nullptr) return false;
  return emscripten_webgl_destroy_context(FromHandle(rc)) == EMSCRIPTEN_RESULT_SUCCESS;
}

#include "offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

struct OffscreenGL::Handles {
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLSurface Surface = EGL_NO_SURFACE;
  EGLContext Context = EGL_NO_CONTEXT;
};

OffscreenGL::OffscreenGL(int width, int height)
    : System(std::make_unique<Handles>()), FWidth(width), FHeight(height) {}

namespace {

// Prefers the surfaceless platform, which needs neither X nor a GPU device;
// falls back to whatever EGL picks by default.
EGLDisplay OpenDisplay() {
  auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (get_platform_display != nullptr) {
    EGLDisplay display =
        get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) return display;
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Says which call failed and why; notes a refusal for lack of memory.
std::string EglError(const char* what, bool* outOfMemory) {
  const EGLint reason = eglGetError();
  if (outOfMemory != nullptr) *outOfMemory = reason == EGL_BAD_ALLOC;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(reason));
  return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenGL> OffscreenGL::Create(int width, int height, std::string& error,
                                                 bool* outOfMemory) {
  if (outOfMemory != nullptr) *outOfMemory = false;
  std::unique_ptr<OffscreenGL> gl(new OffscreenGL(width, height));

  EGLDisplay display = OpenDisplay();
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = EglError("eglInitialize", outOfMemory);
    return nullptr;
  }
  gl->System->Display = display;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglError("eglBindAPI(OpenGL)", outOfMemory);
    return nullptr;
  }

  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,    EGL_PBUFFER_BIT,
                                   EGL_RED_SIZE,        8,
                                   EGL_GREEN_SIZE,      8,
                                   EGL_BLUE_SIZE,       8,
                                   EGL_DEPTH_SIZE,      24,
                                   EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                   EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    error = EglError("eglChooseConfig", outOfMemory);
    return nullptr;
  }

  const EGLint surface_attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surface_attribs);
  if (surface == EGL_NO_SURFACE) {
    error = EglError("eglCreatePbufferSurface", outOfMemory);
    return nullptr;
  }
  gl->System->Surface = surface;

  // The scene is drawn with the fixed-function pipeline and GLU.
  const EGLint context_attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attribs);
  if (context == EGL_NO_CONTEXT) {
    error = EglError("eglCreateContext", outOfMemory);
    return nullptr;
  }
  gl->System->Context = context;
  if (!eglMakeCurrent(display, surface, surface, context)) {
    error = EglError("eglMakeCurrent", outOfMemory);
    return nullptr;
  }
  return gl;
}

OffscreenGL::~OffscreenGL() {
  const Handles& h = *System;
  if (h.Display == EGL_NO_DISPLAY) return;
  // Released only when it is this one: another picture's context may be current.
  if (h.Context != EGL_NO_CONTEXT && eglGetCurrentContext() == h.Context) {
    eglMakeCurrent(h.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  if (h.Context != EGL_NO_CONTEXT) eglDestroyContext(h.Display, h.Context);
  if (h.Surface != EGL_NO_SURFACE) eglDestroySurface(h.Display, h.Surface);
  // The display is not terminated. EGL has one per platform for the whole
  // process, shared by every context on it, so eglTerminate would end the
  // other pictures' contexts too; and Mesa loses some of its own memory when
  // a display that has drawn is terminated. It stays initialised (a second
  // eglInitialize is a no-op) and goes with the process.
}

bool OffscreenGL::MakeCurrent() const {
  const Handles& h = *System;
  return eglMakeCurrent(h.Display, h.Surface, h.Surface, h.Context) == EGL_TRUE;
}

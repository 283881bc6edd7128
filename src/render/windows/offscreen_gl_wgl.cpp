#include "offscreen_gl.h"

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include "win32_window_class.h"

namespace {

// GL 1.1 is what opengl32.dll exports; framebuffer objects come from the
// driver, through wglGetProcAddress, under their core or their EXT names.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;

  // F is the entry point's declared type, APIENTRY and all (glext.h's).
  template <typename F>
  static bool Load(F& call, const char* name, const char* extName) {
    PROC p = wglGetProcAddress(name);
    if (p == nullptr) p = wglGetProcAddress(extName);
    call = reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
    return call != nullptr;
  }

  // Needs a current context: the addresses are the context's driver's.
  bool Load() {
    return Load(GenFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT") &&
           Load(DeleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT") &&
           Load(BindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT") &&
           Load(GenRenderbuffers, "glGenRenderbuffers", "glGenRenderbuffersEXT") &&
           Load(DeleteRenderbuffers, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT") &&
           Load(BindRenderbuffer, "glBindRenderbuffer", "glBindRenderbufferEXT") &&
           Load(RenderbufferStorage, "glRenderbufferStorage", "glRenderbufferStorageEXT") &&
           Load(FramebufferRenderbuffer, "glFramebufferRenderbuffer",
                "glFramebufferRenderbufferEXT") &&
           Load(CheckFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
  }
};

constexpr wchar_t WindowClassName[] = L"SurfaxoOffscreenGL";

std::string SystemError(const char* what) {
  char code[32];
  std::snprintf(code, sizeof code, " failed (error %lu)", static_cast<unsigned long>(GetLastError()));
  return what + std::string(code);
}

// The hidden window, its device context and an OpenGL context on it, made
// current; the error names the call that failed.
bool CreateContext(HWND& window, HDC& device, HGLRC& context, std::string& error) {
  // CS_OWNDC keeps each hidden window's device context (and so its pixel
  // format) for the window's life.
  if (!RegisterWindowClass(WindowClassName, DefWindowProcW, CS_OWNDC)) {
    error = SystemError("RegisterClass");
    return false;
  }
  // Never shown: it only carries the context, whose frame is the framebuffer
  // object below, so its own size does not matter.
  window = CreateWindowExW(0, WindowClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    error = SystemError("CreateWindowEx");
    return false;
  }
  device = GetDC(window);
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 24;
  format.iLayerType = PFD_MAIN_PLANE;
  const int chosen = device != nullptr ? ChoosePixelFormat(device, &format) : 0;
  if (chosen == 0 || !SetPixelFormat(device, chosen, &format)) {
    error = SystemError("SetPixelFormat");
    return false;
  }
  context = wglCreateContext(device);
  if (context == nullptr || !wglMakeCurrent(device, context)) {
    error = SystemError("wglCreateContext");
    return false;
  }
  return true;
}

}  // namespace

struct OffscreenGL::Handles {
  HWND Window = nullptr;
  HDC Device = nullptr;
  HGLRC Context = nullptr;
  FramebufferCalls Calls;
  GLuint Framebuffer = 0;
  GLuint Renderbuffers[2] = {0, 0};  // colour, depth
};

OffscreenGL::OffscreenGL(int width, int height)
    : System(std::make_unique<Handles>()), FWidth(width), FHeight(height) {}

std::unique_ptr<OffscreenGL> OffscreenGL::Create(int width, int height, std::string& error,
                                                 bool* outOfMemory) {
  if (outOfMemory != nullptr) *outOfMemory = false;
  std::unique_ptr<OffscreenGL> gl(new OffscreenGL(width, height));
  Handles& h = *gl->System;

  if (!CreateContext(h.Window, h.Device, h.Context, error)) return nullptr;
  if (!h.Calls.Load()) {
    error = "the OpenGL driver has no framebuffer objects";
    return nullptr;
  }

  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (width > largest || height > largest) {
    if (outOfMemory != nullptr) *outOfMemory = true;
    error = "the frame is larger than the driver's largest (" + std::to_string(largest) + ")";
    return nullptr;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  h.Calls.GenFramebuffers(1, &h.Framebuffer);
  h.Calls.BindFramebuffer(GL_FRAMEBUFFER, h.Framebuffer);
  h.Calls.GenRenderbuffers(2, h.Renderbuffers);
  const GLenum storage[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
  const GLenum attachment[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  for (int i = 0; i < 2; ++i) {
    h.Calls.BindRenderbuffer(GL_RENDERBUFFER, h.Renderbuffers[i]);
    h.Calls.RenderbufferStorage(GL_RENDERBUFFER, storage[i], width, height);
    h.Calls.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment[i], GL_RENDERBUFFER,
                                    h.Renderbuffers[i]);
  }
  const GLenum glError = glGetError();
  if (glError == GL_OUT_OF_MEMORY) {
    if (outOfMemory != nullptr) *outOfMemory = true;
    error = "glRenderbufferStorage failed (out of memory)";
    return nullptr;
  }
  const GLenum status = h.Calls.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(status));
    error = std::string("the framebuffer object is incomplete (") + code + ")";
    return nullptr;
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Mesa draws into a window system's frame (Linux's EGL pbuffer) with its
  // rows from the top, into a framebuffer object from the bottom; a point
  // that falls on the edge between two rows lands on a different row in each.
  // An origin at the upper left makes the framebuffer object's rows those of
  // the Linux picture, which then needs no turning over.
  PFNGLCLIPCONTROLPROC clipControl = nullptr;
  if (FramebufferCalls::Load(clipControl, "glClipControl", "glClipControlARB")) {
    clipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    gl->RowsTopDown = true;
  }
  return gl;
}

OffscreenGL::~OffscreenGL() {
  Handles& h = *System;
  if (h.Context != nullptr) {
    // The objects belong to this context: made current to delete them. Then
    // another picture's context that was current is current again.
    const HGLRC previous = wglGetCurrentContext();
    const HDC previousDevice = wglGetCurrentDC();
    if (wglMakeCurrent(h.Device, h.Context)) {
      if (h.Framebuffer != 0) h.Calls.DeleteFramebuffers(1, &h.Framebuffer);
      if (h.Renderbuffers[0] != 0) h.Calls.DeleteRenderbuffers(2, h.Renderbuffers);
    }
    if (previous != nullptr && previous != h.Context) {
      wglMakeCurrent(previousDevice, previous);
    } else {
      wglMakeCurrent(nullptr, nullptr);
    }
    wglDeleteContext(h.Context);
  }
  if (h.Device != nullptr) ReleaseDC(h.Window, h.Device);
  if (h.Window != nullptr) DestroyWindow(h.Window);
}

bool OffscreenGL::MakeCurrent() const {
  const Handles& h = *System;
  return wglMakeCurrent(h.Device, h.Context) == TRUE;
}

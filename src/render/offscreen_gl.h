#pragma once
// An OpenGL rendering context that shows nothing: on Linux Mesa's EGL on its
// surfaceless platform, with a pbuffer as the frame (no display needed); on
// Windows a WGL context on a hidden window, drawing into a framebuffer
// object. It offers the same fixed-function (compatibility) calls and GLU as
// the window's panel, so the scene code draws into it unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OffscreenGL {
 public:
  // Makes a width x height RGB frame with a depth buffer and makes its context
  // current on the calling thread. On failure returns null and says why;
  // outOfMemory tells a refusal for lack of memory from there being no
  // off-screen OpenGL at all.
  static std::unique_ptr<OffscreenGL> Create(int width, int height, std::string& error,
                                             bool* outOfMemory = nullptr);
  ~OffscreenGL();
  OffscreenGL(const OffscreenGL&) = delete;
  OffscreenGL& operator=(const OffscreenGL&) = delete;

  // Makes this context current on the calling thread again (another
  // OffscreenGL made since may have taken its place). False if the system refuses.
  bool MakeCurrent() const;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // The frame as 8-bit RGB triples, top row first (OpenGL counts rows from the
  // bottom; pictures start at the top).
  std::vector<std::uint8_t> ReadRgbTopDown() const;

 private:
  // The system's handles, each platform's own (offscreen_gl_egl.cpp,
  // offscreen_gl_wgl.cpp).
  struct Handles;
  OffscreenGL(int width, int height);
  std::unique_ptr<Handles> System;
  int FWidth = 0;
  int FHeight = 0;
  bool RowsTopDown = false;  // the frame's first row in memory is the picture's top one
};

#pragma once
// The OpenGL panel's host on Windows: it serves a child window whose class
// keeps its device context (and so the pixel format set on it) for the
// window's whole life, paints nothing itself and passes the window manager's
// size, paint and palette messages on to the panel. The window is either the
// host's own, of a class of its own, or one its owner made (a toolkit's
// control), whose window procedure hands every message to Handle.
//
// Palette messages go to top-level windows only: the owner form passes
// WM_PALETTECHANGED and WM_QUERYNEWPALETTE on to this window (SendMessage
// with the same parameters) and returns what it answers.

#include <windows.h>

#include <memory>

#include "gl_panel_host.h"

class Win32GLPanelHost : public TGLPanelHost {
 public:
  // The class style a window the host serves must have.
  static constexpr UINT WindowClassStyle = CS_OWNDC;

  // Makes the panel's window as a child of Parent at the given place, in
  // Parent's client coordinates; the host destroys it.
  Win32GLPanelHost(HWND Parent, int Left, int Top, int Width, int Height);
  // Serves Window, which its owner made and destroys: a window of a class
  // with WindowClassStyle whose window procedure calls Handle.
  explicit Win32GLPanelHost(HWND Window) : FHandle(Window), FOwnsWindow(false) {}
  // Destroys the window it made, unless it went with its parent already.
  ~Win32GLPanelHost() override;
  Win32GLPanelHost(const Win32GLPanelHost&) = delete;
  Win32GLPanelHost& operator=(const Win32GLPanelHost&) = delete;

  // The panel's window; null once it was destroyed.
  HWND Handle() const { return FHandle; }
  // The density the window is shown at, as its owner scales it (96 until
  // said otherwise): the window's size is in device pixels, the panel's
  // units are 1/96 inch, and each point is drawn as many pixels across as
  // there are pixels to a unit.
  void SetDpi(int Dpi);

  gdi::GLWindowHandle NativeHandle() override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  double PixelRatio() const override;
  bool OnScreen() const override;
  void InvalidateOwner() override;
  // A Win32GLPlatform: the system sets the format on the window's own device
  // context at the first paint cycle, so there is nothing to prepare.
  std::unique_ptr<gdi::GLPlatform> MakePlatform(const gdi::PIXELFORMATDESCRIPTOR& expected) override;

  // What the window does with a message. After WM_NCDESTROY the host has no
  // window.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  RECT Client() const;

  HWND FHandle = nullptr;
  bool FOwnsWindow = true;
  int FDpi = 96;
};

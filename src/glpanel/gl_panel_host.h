#pragma once
// What the OpenGL panel needs of the toolkit: the control it draws on. The
// panel itself knows no toolkit; each toolkit gives it a host (a Qt widget,
// a Win32 window, a recording one in tests), which reports the window
// system's notifications to the panel through HostResized and HostExposed.
// A host outlives the panel on it.

#include <memory>

#include "gl_platform.h"

// The control the panel draws on, as the toolkit makes it.
class TGLPanel;
class TGLPanelHost {
 public:
  virtual ~TGLPanelHost() = default;
  virtual gdi::GLWindowHandle NativeHandle() = 0;   // the control's native window, made on demand
  virtual int ClientWidth() const = 0;              // in the window's units
  virtual int ClientHeight() const = 0;
  virtual double PixelRatio() const = 0;            // device pixels per unit
  virtual bool OnScreen() const = 0;                // what TGLPanel::OnScreen() answers
  virtual void InvalidateOwner() = 0;               // asks the owner form for a paint
  // The platform a panel on this host runs on when none is given; expected is
  // the format the panel will ask for at its first paint cycle.
  virtual std::unique_ptr<gdi::GLPlatform> MakePlatform(const gdi::PIXELFORMATDESCRIPTOR& expected) = 0;
  TGLPanel* Panel = nullptr;  // set by the panel while it lives
};

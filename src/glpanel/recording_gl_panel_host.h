#pragma once
// A panel host for tests: a fake native window with the size, scale and
// visibility the test sets, which counts what the panel asks of it. The
// test plays the toolkit by calling the panel's HostResized and HostExposed.

#include <memory>
#include <optional>

#include "gl_panel_host.h"

class RecordingGLPlatform;

class RecordingGLPanelHost : public TGLPanelHost {
 public:
  RecordingGLPanelHost();

  // What the test sets.
  gdi::GLWindowHandle Handle;  // the native window: the host's own address, unless set
  int Width = 0;
  int Height = 0;
  double Ratio = 1;
  bool Shown = false;

  // What the panel asked.
  int NativeHandleRequests = 0;
  int InvalidateOwnerCalls = 0;
  int MakePlatformCalls = 0;
  std::optional<gdi::PIXELFORMATDESCRIPTOR> Expected;  // the format MakePlatform was told
  RecordingGLPlatform* Made = nullptr;  // the platform it made; the panel owns it

  gdi::GLWindowHandle NativeHandle() override;
  int ClientWidth() const override { return Width; }
  int ClientHeight() const override { return Height; }
  double PixelRatio() const override { return Ratio; }
  bool OnScreen() const override { return Shown; }
  void InvalidateOwner() override { ++InvalidateOwnerCalls; }
  // A fresh RecordingGLPlatform.
  std::unique_ptr<gdi::GLPlatform> MakePlatform(const gdi::PIXELFORMATDESCRIPTOR& expected) override;
};

#include "recording_gl_panel_host.h"

#include "recording_gl_platform.h"

// The host's own address is a handle no other host has, and none that a
// recording platform hands out.
RecordingGLPanelHost::RecordingGLPanelHost() : Handle(reinterpret_cast<gdi::GLWindowHandle>(this)) {}

gdi::GLWindowHandle RecordingGLPanelHost::NativeHandle() {
  ++NativeHandleRequests;
  return Handle;
}

std::unique_ptr<gdi::GLPlatform> RecordingGLPanelHost::MakePlatform(
    const gdi::PIXELFORMATDESCRIPTOR& expected) {
  ++MakePlatformCalls;
  Expected = expected;
  auto platform = std::make_unique<RecordingGLPlatform>();
  Made = platform.get();
  return platform;
}

#pragma once
// The GL panel's control: a canvas holding as many pixels as the screen
// shows of it (its bounds times the device pixel ratio, and the windows'
// scale on a narrow screen), and the panel's host. The page reports when it
// shows again after being hidden (the panel then asks its owner for a paint)
// and when the pixel ratio changed (the panel's resize).

#include "gl_panel_host.h"
#include "web_control_peer.h"
#include "web_gl_platform.h"

class WebGLCanvasPeer : public WebControlPeer<TControlPeer>, public TGLPanelHost {
 public:
  WebGLCanvasPeer(TControl& Control, TControlPeer& Parent, const TGLPanelProps& Props);

  gdi::GLWindowHandle NativeHandle() override { return reinterpret_cast<gdi::GLWindowHandle>(&FCanvas); }
  int ClientWidth() const override { return Bounds().Width; }
  int ClientHeight() const override { return Bounds().Height; }
  double PixelRatio() const override { return surfaxo_page_pixel_ratio(); }
  bool OnScreen() const override { return surfaxo_page_on_screen(FId) != 0; }
  void InvalidateOwner() override;
  std::unique_ptr<gdi::GLPlatform> MakePlatform(const gdi::PIXELFORMATDESCRIPTOR&) override {
    return std::make_unique<WebGLPlatform>();
  }

  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TControl& FControl;
  WebGLCanvas FCanvas;
};

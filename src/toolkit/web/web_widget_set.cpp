// The web toolkit's peers, made through the peer table, and the page's
// reports, which the page script calls by these exported names.

#include <emscripten/emscripten.h>

#include <cstdint>

#include "page_bridge.h"
#include "toolkit/application.h"
#include "toolkit/peer_kinds.h"
#include "web_application.h"
#include "web_bevel_panel.h"
#include "web_button.h"
#include "web_check_box.h"
#include "web_combo_box.h"
#include "web_form.h"
#include "web_gl_canvas.h"
#include "web_image.h"
#include "web_label.h"
#include "web_timer.h"
#include "web_track_bar.h"

// By hand rather than by snprintf: the window's first frame is made
// without the formatted printing, which the browser would compile first.
std::string CssColor(TColor Color) {
  if (Color.Default) return {};
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t channel : {Color.Red, Color.Green, Color.Blue}) {
    text += kHexDigits[channel >> 4];
    text += kHexDigits[channel & 0xF];
  }
  return text;
}

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<WebForm>(Form, Props);
}

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  return TPeerKinds<WebLabel, WebButton, WebCheckBox, WebComboBox, WebTrackBar, WebBevelPanel,
                    WebImage>::Create(Control, Parent, Description);
}

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         const TGLPanelProps& Props, TGLPanelHost*& Host) {
  auto peer = std::make_unique<WebGLCanvasPeer>(Control, Parent, Props);
  Host = peer.get();
  return peer;
}

std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired) {
  return std::make_unique<WebTimer>(std::move(Expired));
}

std::unique_ptr<TApplicationPeer> StartToolkit(int&, char**) {
  return std::make_unique<WebApplication>();
}

extern "C" {

// What the user did, or what the page needs, for the peer that made the element.
EMSCRIPTEN_KEEPALIVE void surfaxo_page_event(WebPeerLink* peer, int event, int a, int b, int c) {
  Guarded([&] { peer->PageEvent(static_cast<TPageEvent>(event), a, b, c); });
}

// The work the application left for after the first frame (WebApplication).
EMSCRIPTEN_KEEPALIVE void surfaxo_page_deferred(WebApplication* application) {
  Guarded([&] { application->RunDeferred(); });
}

// A timer's delay has passed.
EMSCRIPTEN_KEEPALIVE void surfaxo_page_timer(WebTimer* timer) {
  Guarded([&] { timer->Fire(); });
}

}

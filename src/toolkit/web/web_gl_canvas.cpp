#include "web_gl_canvas.h"

#include <string>

#include "glpanel.h"
#include "toolkit/form.h"

WebGLCanvasPeer::WebGLCanvasPeer(TControl& Control, TControlPeer& Parent, const TGLPanelProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::GLCanvas, Props.Name, Props.Bounds);
  // The page names each element after its id.
  FCanvas.Selector = "#surfaxo-" + std::to_string(FId);
}

void WebGLCanvasPeer::InvalidateOwner() {
  if (FControl.Owner() != nullptr) FControl.Owner()->Invalidate();
}

void WebGLCanvasPeer::PageEvent(TPageEvent Event, int, int, int) {
  if (Panel == nullptr) return;
  if (Event == TPageEvent::Exposed) Panel->HostExposed();
  if (Event == TPageEvent::Resized) Panel->HostResized();
}

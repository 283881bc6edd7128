#include "web_bevel_panel.h"

#include <string>

#include "toolkit/canvas.h"

namespace {

// Lines on the panel's canvas, one pixel wide.
class PanelCanvas : public TCanvas {
 public:
  explicit PanelCanvas(int Id) : FId(Id) {}
  void SetPenColor(TColor Color) override { FColour = CssColor(Color); }
  void Line(TPoint From, TPoint To) override {
    surfaxo_page_bevel_line(FId, From.X, From.Y, To.X, To.Y, FColour.c_str());
  }

 private:
  int FId;
  std::string FColour = "#000000";
};

}  // namespace

WebBevelPanel::WebBevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props) {
  Make(Parent, TPageKind::Panel, Props.Name, Props.Bounds);
  PanelCanvas canvas(FId);
  Control.PaintBevels(canvas, {0, 0, Props.Bounds.Width, Props.Bounds.Height});
}

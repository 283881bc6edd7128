#pragma once
// What every web peer shares: an element of the page, read and set through
// the page bridge. The control keeps its values; the element shows them.

#include <cstdlib>
#include <string>
#include <string_view>

#include "page_bridge.h"
#include "widget_set.h"

template <class Base>
class WebControlPeer : public Base, public WebPeerLink {
 public:
  ~WebControlPeer() override { surfaxo_page_destroy(FId); }

  TRect Bounds() const override {
    int b[4];
    surfaxo_page_bounds(FId, b);
    return {b[0], b[1], b[2], b[3]};
  }
  void SetBounds(const TRect& Value) override {
    surfaxo_page_set_bounds(FId, Value.Left, Value.Top, Value.Width, Value.Height);
  }
  bool Visible() const override { return surfaxo_page_visible(FId) != 0; }
  bool Focused() const override { return surfaxo_page_focused(FId) != 0; }
  void SetFocus() override { surfaxo_page_focus(FId); }

  std::string Text() const override {
    char* text = surfaxo_page_text(FId);
    std::string copy(text);
    std::free(text);
    return copy;
  }
  void SetText(std::string_view Value) override { surfaxo_page_set_text(FId, std::string(Value).c_str()); }
  TSize TextExtent(std::string_view Value) const override {
    return {surfaxo_page_text_width(FId, std::string(Value).c_str()), surfaxo_page_line_height(FId)};
  }

  void PageEvent(TPageEvent, int, int, int) override {}
  void* Native() const override { return static_cast<WebPeerLink*>(const_cast<WebControlPeer*>(this)); }

 protected:
  // Makes the element, of Kind, inside the parent's.
  void Make(TControlPeer& Parent, TPageKind Kind, std::string_view Name, const TRect& Bounds) {
    FId = surfaxo_page_control(this, IdOf(Parent), static_cast<int>(Kind), std::string(Name).c_str(),
                               Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
  }
  void ApplyFont(const TFont& Font) {
    surfaxo_page_set_font(FId, Font.Bold, Font.Italic, Font.Underline, CssColor(Font.Color).c_str());
  }

 public:
  static int IdOf(const TControlPeer& Peer) { return static_cast<WebPeerLink*>(Peer.Native())->Id(); }
};

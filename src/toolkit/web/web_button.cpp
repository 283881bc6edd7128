#include "web_button.h"

WebButton::WebButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::Button, Props.Name, Props.Bounds);
  if (Props.Default) surfaxo_page_set_default(FId);
  SetText(Props.Caption);
}

void WebButton::PageEvent(TPageEvent Event, int, int, int) {
  if (Event == TPageEvent::Click) FControl.Click();
}

#include "web_check_box.h"

WebCheckBox::WebCheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::CheckBox, Props.Name, Props.Bounds);
  ApplyFont(Props.Font);
  SetText(Props.Caption);
  SetChecked(Props.Checked);
}

void WebCheckBox::PageEvent(TPageEvent Event, int A, int, int) {
  if (Event == TPageEvent::Checked) FControl.CheckedByUser(A != 0);
}

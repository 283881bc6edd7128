#include "web_combo_box.h"

WebComboBox::WebComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::ComboBox, Props.Name, Props.Bounds);
  for (std::string_view item : Props.Items) surfaxo_page_add_item(FId, std::string(item).c_str());
}

void WebComboBox::PageEvent(TPageEvent Event, int A, int, int C) {
  if (Event == TPageEvent::Combo) FControl.UserInput(static_cast<TComboInput>(A), C);
  if (Event == TPageEvent::Typed) FControl.TextByUser(Text());
}

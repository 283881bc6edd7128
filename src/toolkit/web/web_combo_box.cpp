#include "web_combo_box.h"

WebComboBox::WebComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::ComboBox, Props.Name, Props.Bounds);
  for (std::string_view item : Props.Items) {
    FItems.emplace_back(item);
    surfaxo_page_add_item(FId, FItems.back().c_str());
  }
  // The first item in the box, as a new combo box with items has it.
  SetItemIndex(0);
}

void WebComboBox::SetItemIndex(int Value) {
  if (Value < 0 || Value >= ItemCount()) return;
  surfaxo_page_set_item_index(FId, Value);
}

std::string WebComboBox::Item(int Index) const {
  return Index >= 0 && Index < ItemCount() ? FItems[Index] : std::string();
}

void WebComboBox::PageEvent(TPageEvent Event, int A, int B, int C) {
  if (Event == TPageEvent::Combo) FControl.UserInput(static_cast<TComboInput>(A), B, C);
}

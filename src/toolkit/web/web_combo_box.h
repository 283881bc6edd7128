#pragma once
// An editable combo box: a text field, an arrow and the list under it. The
// page reports the keys, the wheel and the clicks as the control's inputs;
// the control's table decides what is a pick.

#include <string>
#include <vector>

#include "toolkit/combo_box.h"
#include "web_control_peer.h"

class WebComboBox : public WebControlPeer<TControlPeer> {
 public:
  WebComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props);

  int ItemIndex() const override { return surfaxo_page_item_index(FId); }
  void SetItemIndex(int Value) override;
  std::string Item(int Index) const override;
  int ItemCount() const override { return static_cast<int>(FItems.size()); }
  bool ListOpen() const override { return surfaxo_page_list_open(FId) != 0; }
  void CloseList() override { surfaxo_page_close_list(FId); }
  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TComboBox& FControl;
  std::vector<std::string> FItems;
};

#pragma once
// An editable combo box: a text field, an arrow and the list under it,
// showing what the control keeps. The page reports the text typed, and the
// keys, the wheel and the clicks as the control's inputs; the control's
// table decides what is a pick.

#include "toolkit/combo_box.h"
#include "web_control_peer.h"

class WebComboBox : public WebControlPeer<TControlPeer> {
 public:
  WebComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props);

  void SetItemIndex(int Value) override { surfaxo_page_set_item_index(FId, Value); }
  bool ListOpen() const override { return surfaxo_page_list_open(FId) != 0; }
  void CloseList() override { surfaxo_page_close_list(FId); }
  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TComboBox& FControl;
};

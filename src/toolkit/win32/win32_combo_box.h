#pragma once
// A combo box on Win32: an editable COMBOBOX with a drop-down list
// (CBS_DROPDOWN) showing what its control keeps, whose picks are judged by
// the control's rules. The peer reports the user's actions from the box's
// notifications: the text typed, a selection change on the closed box, a key
// that moves the open list's selection, Enter or a click that closes the list
// on an item, and Esc.

#include "toolkit/combo_box.h"
#include "win32_control_peer.h"

class Win32ComboBox : public Win32Peer<TControlPeer> {
 public:
  Win32ComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props);

  // Bounds are the closed box's; the font sets the edit field's height, so
  // both fit the box to its height again.
  void SetBounds(const TRect& Value) override;
  void SetScaling(const TScaling& Value) override;

  std::string Text() const override;
  void SetText(std::string_view Value) override;
  void SetItemIndex(int Value) override;
  bool ListOpen() const override;
  void CloseList() override;
  void Command(WORD Code) override;

 private:
  int Selection() const;
  TRect WindowBounds(const TRect& Closed) const;
  void FitClosedHeight();

  TComboBox& FControl;
  bool FClosing = false;  // the open list is closing on its own
  int FClosedHeight;      // the closed box's, as the form says
};

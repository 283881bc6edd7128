#pragma once
// TComboBox: an editable text with a drop-down list of items. Typing never
// adds to the list or completes from it, and the text takes any length up
// to MaxTextLength. OnClick comes when the user picks an item; which of the
// user's actions are picks is the table in combo_box.cpp, shared by every
// toolkit. Selecting an item from code, typing, hovering over the open list
// and leaving the box are not picks.

#include "control.h"

// What the user did to a combo box, as its toolkit reports it.
enum class TComboInput : std::uint8_t {
  BoxArrow,    // Up, Down, PageUp, PageDown or the wheel on the closed box
  ListMove,    // Up, Down, PageUp, PageDown, Home or End in the open list
  ListChoose,  // a click on an item of the open list
  ListEnter,   // Enter in the open list
  ListEscape,  // Esc in the open list
};

class TComboBox : public TControl {
 public:
  // Far more than any expression the parser reads, so a long text reaches it
  // whole and is judged there rather than cut here.
  static constexpr int MaxTextLength = 1 << 20;

  TComboBox(TForm* Owner, const TComboBoxProps& Props) : TControl(Owner, Props.Name) {}

  std::string Text() const { return Peer().Text(); }
  void SetText(std::string_view Value) { Peer().SetText(Value); }
  int ItemIndex() const { return Peer().ItemIndex(); }
  // Selects an item from code: its text goes into the box; no OnClick.
  void SetItemIndex(int Value) { Peer().SetItemIndex(Value); }
  int ItemCount() const { return Peer().ItemCount(); }
  std::string Item(int Index) const { return Peer().Item(Index); }

  TNotifyEvent OnClick;

  // The toolkit's report of an action on the item To, the box holding From
  // (-1: none) before it. Returns whether it was a pick.
  bool UserInput(TComboInput Input, int From, int To);
};

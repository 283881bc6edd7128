#pragma once
// TComboBox: an editable text with a drop-down list of items. The control
// keeps the items, the selected item and the text; its peer shows them and
// reports what the user did. Typing never adds to the list or completes from
// it, and the text takes any length up to MaxTextLength. OnClick comes when
// the user picks an item; which of the user's actions are picks is the table
// in combo_box.cpp, shared by every toolkit. Selecting an item from code,
// typing, hovering over the open list and leaving the box are not picks.

#include <string>
#include <vector>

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

  // A box with items starts on the first one.
  TComboBox(TForm* Owner, const TComboBoxProps& Props);

  std::string Text() const { return FText; }
  // Puts a text into the box from code; the selected item stays selected.
  void SetText(std::string_view Value);
  // The selected item, or -1.
  int ItemIndex() const { return FItemIndex; }
  // Selects an item from code: its text goes into the box; no OnClick. An
  // index outside the list changes nothing.
  void SetItemIndex(int Value);
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  // The item's text, or an empty one outside the list.
  std::string Item(int Index) const;

  TNotifyEvent OnClick;

  // The toolkit's report of an action on the item To (-1: none), the box
  // holding ItemIndex before it. Returns whether it was a pick.
  bool UserInput(TComboInput Input, int To);
  // The toolkit's report of the text the user typed into the box: typed text
  // is no item, so the open list's first move is then a pick. The peer may
  // report a text that code put there too: it is the text already, and
  // changes nothing.
  void TextByUser(std::string_view Value);

 private:
  void PeerAttached() override;

  std::vector<std::string> FItems;
  int FItemIndex = -1;
  std::string FText;
};

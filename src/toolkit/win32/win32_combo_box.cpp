#include "win32_combo_box.h"

namespace {

// The list's item height at the design density, and the most items it shows
// before it scrolls.
constexpr int ItemHeight = 13;
constexpr int ListItems = 8;

// Whether the key being handled now is one of the given ones: the box's
// notifications come while it handles the key that caused them.
bool KeyHeld(std::initializer_list<int> Keys) {
  for (int key : Keys)
    if (GetKeyState(key) < 0) return true;
  return false;
}

}  // namespace

Win32ComboBox::Win32ComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props)
    : FControl(Control), FClosedHeight(Props.Bounds.Height) {
  FShowsText = true;
  Create(L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0, Parent, Props.Name,
         WindowBounds(Props.Bounds));
  SendMessageW(FWindow, CB_LIMITTEXT, TComboBox::MaxTextLength, 0);
  for (std::string_view item : Props.Items)
    SendMessageW(FWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
}

TRect Win32ComboBox::WindowBounds(const TRect& Closed) const {
  // A drop-down box's window height includes its open list's.
  TRect bounds = Closed;
  bounds.Height += FScaling.Scale(ListItems * ItemHeight + 2);
  return bounds;
}

void Win32ComboBox::FitClosedHeight() {
  SendMessageW(FWindow, CB_SETITEMHEIGHT, 0, FScaling.Scale(ItemHeight));
  // The closed box as high as the form says: its edit field takes what the
  // frame leaves. The frame may take a step of its own, so the box is
  // measured again until it fits; each step corrects the height last set,
  // since the height read back may count a margin that setting it adds again.
  LRESULT field = SendMessageW(FWindow, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int attempt = 0; attempt < 4; ++attempt) {
    RECT closed;
    GetWindowRect(FWindow, &closed);
    const int error = FClosedHeight - (closed.bottom - closed.top);
    if (error == 0) break;
    field += error;
    SendMessageW(FWindow, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void Win32ComboBox::SetScaling(const TScaling& Value) {
  Win32Peer::SetScaling(Value);
  // The open list's height follows the scale too.
  TRect closed = Bounds();
  closed.Height = FClosedHeight;
  SetBounds(closed);
}

void Win32ComboBox::SetBounds(const TRect& Value) {
  FClosedHeight = Value.Height;
  Win32Peer::SetBounds(WindowBounds(Value));
  FitClosedHeight();
}

std::string Win32ComboBox::Text() const { return WindowText(FWindow); }

void Win32ComboBox::SetText(std::string_view Value) {
  // Selecting an item has put its text there already: the edit field keeps
  // its own selection of the text then.
  if (Text() != Value) SetWindowTextW(FWindow, WideFromUtf8(Value).c_str());
}

void Win32ComboBox::SetItemIndex(int Value) {
  SendMessageW(FWindow, CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

bool Win32ComboBox::ListOpen() const { return SendMessageW(FWindow, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void Win32ComboBox::CloseList() {
  // A list that is closing already (the notification being handled says
  // so) is left to close.
  if (!FClosing && ListOpen()) SendMessageW(FWindow, CB_SHOWDROPDOWN, FALSE, 0);
}

int Win32ComboBox::Selection() const {
  return static_cast<int>(SendMessageW(FWindow, CB_GETCURSEL, 0, 0));
}

void Win32ComboBox::Command(WORD Code) {
  switch (Code) {
    case CBN_SELCHANGE:
      if (!ListOpen()) {
        FControl.UserInput(TComboInput::BoxArrow, Selection());
      } else if (KeyHeld({VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END})) {
        FControl.UserInput(TComboInput::ListMove, Selection());
      }
      // The mouse moving over the open list only highlights.
      break;
    case CBN_SELENDOK:
    case CBN_SELENDCANCEL: {
      // The list is closing on its own.
      FClosing = true;
      if (Code == CBN_SELENDCANCEL)
        FControl.UserInput(TComboInput::ListEscape, FControl.ItemIndex());
      else if (KeyHeld({VK_RETURN}))
        FControl.UserInput(TComboInput::ListEnter, Selection());
      else
        FControl.UserInput(TComboInput::ListChoose, Selection());
      FClosing = false;
      break;
    }
    case CBN_EDITCHANGE:
      FControl.TextByUser(Text());
      break;
    default:
      break;
  }
}

#include "win32_check_box.h"

#include "toolkit/form.h"

Win32CheckBox::Win32CheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props)
    : FControl(Control) {
  FShowsText = true;
  FStyles = Props.Font;
  Create(L"BUTTON", BS_AUTOCHECKBOX, 0, Parent, Props.Name, Props.Bounds, Props.Caption);
  SendMessageW(FWindow, BM_SETCHECK, Props.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string Win32CheckBox::Text() const { return WindowText(FWindow); }

void Win32CheckBox::SetChecked(bool Value) {
  SendMessageW(FWindow, BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32CheckBox::Command(WORD Code) {
  if (Code == BN_CLICKED)
    FControl.CheckedByUser(SendMessageW(FWindow, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

HBRUSH Win32CheckBox::ColorStatic(HDC dc) {
  SetTextColor(dc, FStyles.Color.Default ? GetSysColor(COLOR_WINDOWTEXT) : ToColorRef(FStyles.Color));
  const TColor back = FControl.Owner()->Props().Color;
  SetBkColor(dc, ToColorRef(back));
  return SolidBrush(back);
}

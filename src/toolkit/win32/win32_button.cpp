#include "win32_button.h"

#include "win32_fonts.h"

Win32Button::Win32Button(TButton& Control, TControlPeer& Parent, const TButtonProps& Props)
    : FControl(Control) {
  Create(L"BUTTON", Props.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0, Parent, Props.Name,
         Props.Bounds, Props.Caption);
  SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
}

std::string Win32Button::Text() const { return WindowText(FWindow); }

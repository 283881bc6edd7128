#include "win32_button.h"

Win32Button::Win32Button(TButton& Control, TControlPeer& Parent, const TButtonProps& Props)
    : FControl(Control) {
  FShowsText = true;
  Create(L"BUTTON", Props.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0, Parent, Props.Name,
         Props.Bounds, Props.Caption);
}

std::string Win32Button::Text() const { return WindowText(FWindow); }

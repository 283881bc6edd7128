#pragma once
// A form on Win32: a borderless popup window in the form's colour. It paints through its form, passes its
// controls' notifications back to them, and shows itself modally with a
// message loop of its own while the other forms take no input. The form
// keeps the modal result; the system's close goes to the form's Close. Its
// size and its controls follow the form's scale, and a move to a screen of
// another density (WM_DPICHANGED) scales them again.

#include <vector>

#include "toolkit/form.h"
#include "win32_control_peer.h"

class Win32Form : public Win32Peer<TFormPeer> {
 public:
  Win32Form(TForm& Form, const TFormProps& Props);

  std::string Text() const override;
  int Dpi() const override;
  TRect ScreenRect() const override;

  void Show() override;
  void ShowModal() override;
  void EndModal() override;
  void Close() override;
  void Invalidate() override { InvalidateRect(FWindow, nullptr, FALSE); }
  void SetTabOrder(std::span<TControl* const> Controls) override;

  TForm& Control() const { return FForm; }
  bool ControlsFillBackground() const { return FProps.ControlsFillBackground; }
  TColor Color() const { return FProps.Color; }

  // The form a window belongs to (the window itself or any control on it).
  static Win32Form* Of(HWND Window);

  // The window's messages.
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);

 private:
  TForm& FForm;
  TFormProps FProps;
  bool FModal = false;
  bool FModalDone = false;
};

#pragma once
// A form on Win32: a borderless popup window in the form's colour, centred
// on the screen whenever it is shown. It paints through its form, passes its
// controls' notifications back to them, and shows itself modally with a
// message loop of its own while the other forms take no input.

#include <vector>

#include "toolkit/form.h"
#include "win32_control_peer.h"

class Win32Form : public Win32Peer<TFormPeer> {
 public:
  Win32Form(TForm& Form, const TFormProps& Props);

  std::string Text() const override;

  void Show() override;
  int ShowModal() override;
  void EndModal(int Result) override;
  void Close() override;
  void Invalidate() override { InvalidateRect(FWindow, nullptr, FALSE); }
  void SetTabOrder(std::span<TControl* const> Controls) override;

  TForm& Control() const { return FForm; }
  bool ControlsFillBackground() const { return FProps.ControlsFillBackground; }
  TColor Color() const { return FProps.Color; }

  // The form a window belongs to (the window itself or any control on it).
  static Win32Form* Of(HWND Window);
  // Moves the focus to the next (or, backwards, the previous) tab stop.
  void Tab(bool Backwards);
  // The push button whose caption marks letter as its accelerator.
  TButton* ButtonFor(wchar_t Letter) const;

  // The window's messages.
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);

 private:
  void Centre();

  TForm& FForm;
  TFormProps FProps;
  std::vector<HWND> FTabStops;
  bool FModal = false;
  bool FModalDone = false;
  int FModalResult = 0;
};

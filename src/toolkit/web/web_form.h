#pragma once
// A form as a window of the page: a box centred on the screen (all of the
// program's windows scaled alike on a narrow screen), its controls inside
// it. Keys reach the active window whatever has the focus, and go to the
// form's own rules (Tab order, Enter, Esc, Alt and a letter). A modal
// showing puts a veil over the windows beneath and returns at once: the page
// cannot wait inside a call, so the form stays shown until EndModal, as on
// the toolkit in memory. The page places its windows itself, centred and
// scaled alike on a narrow screen.

#include "toolkit/form.h"
#include "web_control_peer.h"

class WebForm : public WebControlPeer<TFormPeer> {
 public:
  WebForm(TForm& Form, const TFormProps& Props);

  // The page centres the window: the form's rectangle stands for the screen.
  TRect ScreenRect() const override { return Bounds(); }
  void Show() override;
  void ShowModal() override;
  void EndModal() override;
  void Close() override;
  void Invalidate() override;
  void SetTabOrder(std::span<TControl* const> Controls) override;

  void PageEvent(TPageEvent Event, int A, int B, int C) override;

 private:
  TForm& FForm;
};

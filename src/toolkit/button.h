#pragma once
// TButton: a push button. It can be its form's default button (pressed by
// Enter when no other button has the focus) and its cancel button (pressed
// by Esc), and can end its form's modal showing with a result when clicked.

#include <functional>

#include "control.h"

class TButton : public TControl {
 public:
  TButton(TForm* Owner, const TButtonProps& Props);

  std::string Caption() const { return Peer().Text(); }
  bool Default() const { return FDefault; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Non-zero: a click first ends the modal showing of the form with this
  // result, then runs OnClick.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }
  // Where a click's modal result goes: the form the button sits on.
  void SetResultTarget(std::function<void(int)> Target) { FResultTarget = std::move(Target); }

  TNotifyEvent OnClick;
  // A press by the mouse, the keyboard or the form's Enter and Esc.
  void Click();

 private:
  bool FDefault;
  bool FCancel;
  int FModalResult;
  std::function<void(int)> FResultTarget;
};

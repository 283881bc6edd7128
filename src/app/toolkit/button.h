#pragma once
// TButton: a push button that can be its form's cancel button (pressed by
// Esc) and can end its form's modal showing with a result when clicked.
// The default button is QPushButton's own "default" property.

#include <QPushButton>

#include "tobject.h"

class TButton : public QPushButton, public TObject {
  Q_OBJECT

 public:
  explicit TButton(QWidget* Owner = nullptr);

  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }

  // Non-zero: a click first ends the modal showing of the form with this
  // result, then runs the click handlers.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }

 private:
  bool FCancel = false;
  int FModalResult = 0;
};

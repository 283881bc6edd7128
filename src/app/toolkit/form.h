#pragma once
// TForm: a top-level window without border that centres itself on the screen
// whenever it is shown and can be shown modally. Enter presses the focused
// push button or else the default one; Esc presses the cancel button
// (a TButton with Cancel set) and does nothing when there is none.

#include <QDialog>

#include "tobject.h"

class TForm : public QDialog, public TObject {
  Q_OBJECT

 public:
  explicit TForm(QWidget* Owner = nullptr);

  // Shows the form and returns when it closes, with the modal result.
  int ShowModal();
  void Close();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

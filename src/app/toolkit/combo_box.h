#pragma once
// TComboBox: an editable text with a drop-down list of items. Typing never
// adds to the list or completes from it. Click comes when the user picks an
// item: from the open list with the mouse or the keyboard, with the arrow
// keys on the closed box, or with the mouse wheel. Selecting an item from
// code, typing, and leaving the box are not clicks.

#include <QComboBox>

#include "tobject.h"

class TComboBox : public QComboBox, public TObject {
  Q_OBJECT

 public:
  explicit TComboBox(QWidget* Owner = nullptr);

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool FClicked = false;  // a Click went out during the current key press
};

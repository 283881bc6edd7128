#pragma once
// TComboBox: an editable text with a drop-down list of items. Typing never
// adds to the list or completes from it. Click comes when the user picks an
// item: with the mouse from the open list, with the arrow keys on the closed
// box, with the mouse wheel, or with a key that moves the open list's
// highlight to another item (Up, Down, PageUp, PageDown, Home, End), which
// also puts that item into the box at once. Moving the mouse over the open
// list only highlights; Enter then closes it, picking the highlighted item
// only when it is not the one already in the box; Esc closes it and keeps
// the box as it is. Selecting an item from code, typing, and leaving the box
// are not clicks. The text takes any length up to MaxTextLength.

#include <QComboBox>

#include "tobject.h"

class TComboBox : public QComboBox, public TObject {
  Q_OBJECT

 public:
  // Far more than any expression the parser reads, so a long text reaches it
  // whole and is judged there rather than cut here.
  static constexpr int MaxTextLength = 1 << 20;

  explicit TComboBox(QWidget* Owner = nullptr);

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ListKey(QKeyEvent* event);

  bool FClicked = false;  // a Click went out during the current key press
  bool FInListKey = false;  // the open list is handling a key sent on by ListKey
};

#pragma once
// A combo box on Qt: an editable QComboBox showing what its control keeps,
// whose picks are judged by the control's rules. The peer reports the text
// typed, and the user's actions that may be picks: an arrow key or the wheel
// on the closed box, a key that moves the open list's highlight, Enter in
// the open list, and a click on one of its items.

#include <QComboBox>

#include "qt_control_peer.h"
#include "toolkit/combo_box.h"

class QtComboBox : public QtControlPeer<QComboBox> {
 public:
  QtComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props);

  void SetText(std::string_view Value) override { setEditText(ToQString(Value)); }
  void SetItemIndex(int Value) override { setCurrentIndex(Value); }
  bool ListOpen() const override;
  void CloseList() override { hidePopup(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ListKey(QKeyEvent* event);
  // Runs the closed box's own handling of an event, then reports a move to
  // another item as an arrow on the box.
  template <class Handle>
  void ReportMove(Handle&& handle);

  TComboBox& FControl;
  bool FMoving = false;     // the closed box is moving on its own: no list pick
  bool FInListKey = false;  // the open list is handling a key sent on by ListKey
};

#include "qt_combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace {

// Keys that move the highlight of the open list.
bool MovesHighlight(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
         key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

QtComboBox::QtComboBox(TComboBox& Control, TControlPeer& Parent, const TComboBoxProps& Props)
    : QtControlPeer(Parent), FControl(Control) {
  for (std::string_view item : Props.Items) addItem(ToQString(item));
  Place(Props.Name, Props.Bounds);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setMaxLength(TComboBox::MaxTextLength);
  // The line edit would otherwise select the item whose text was typed when
  // editing ends (Enter or focus loss) and report that as a pick.
  QObject::disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
  // What the box reports as activated on its own is a click in the open list
  // (or Enter on another item than the box's), unless the closed box is
  // moving, which ReportMove reports.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (!FMoving) FControl.UserInput(TComboInput::ListChoose, index);
  });
  // The edit field's text, whoever changed it; a move of the closed box is
  // reported as a pick instead, which brings the item's text.
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (!FMoving) FControl.TextByUser(text.toStdString());
  });
  // The open list holds the keyboard: its keys are seen here first.
  view()->installEventFilter(this);
}

bool QtComboBox::ListOpen() const { return view()->isVisible(); }

template <class Handle>
void QtComboBox::ReportMove(Handle&& handle) {
  const int before = currentIndex();
  FMoving = true;
  handle();
  FMoving = false;
  if (currentIndex() != before && currentIndex() >= 0)
    FControl.UserInput(TComboInput::BoxArrow, currentIndex());
}

void QtComboBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
    ReportMove([&] { QComboBox::keyPressEvent(event); });
  else
    QComboBox::keyPressEvent(event);
}

void QtComboBox::wheelEvent(QWheelEvent* event) {
  ReportMove([&] { QComboBox::wheelEvent(event); });
}

bool QtComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && !FInListKey &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
    return ListKey(static_cast<QKeyEvent*>(event));
  return QComboBox::eventFilter(watched, event);
}

// A key for the open list. Returns true when the key has been dealt with.
bool QtComboBox::ListKey(QKeyEvent* event) {
  QAbstractItemView* list = view();
  const int key = event->key();
  // The list picks its item on Enter before the key is pressed, while
  // shortcuts are looked for. Enter on the box's own item is the control's
  // to judge; on another one the list picks it, which is what the control's
  // rule does too.
  if (event->type() == QEvent::ShortcutOverride) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
        list->currentIndex().row() != FControl.ItemIndex())
      return false;
    FControl.UserInput(TComboInput::ListEnter, list->currentIndex().row());
    event->accept();
    return true;
  }
  if (!MovesHighlight(key) || event->modifiers() & Qt::AltModifier) return false;
  // Let the list move its highlight, then report where it went.
  const int before = list->currentIndex().row();
  FInListKey = true;
  QCoreApplication::sendEvent(list, event);
  FInListKey = false;
  const int after = list->currentIndex().row();
  if (after != before && after >= 0)
    FControl.UserInput(TComboInput::ListMove, after);
  return true;
}

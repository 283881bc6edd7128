#include "combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Keys that move the highlight of a list.
bool MovesHighlight(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
         key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

TComboBox::TComboBox(QWidget* Owner) : QComboBox(Owner) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setMaxLength(MaxTextLength);
  // The line edit would otherwise select the item whose text was typed when
  // editing ends (Enter or focus loss) and report that as a pick.
  QObject::disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
  connect(this, &QComboBox::activated, this, [this] {
    FClicked = true;
    emit Click();
  });
  // The open list holds the keyboard: its keys are seen here first.
  view()->installEventFilter(this);
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown;
  const int before = currentIndex();
  FClicked = false;
  QComboBox::keyPressEvent(event);
  // Every arrow-key move to another item is a pick, whether or not the base
  // class reported it.
  if (moves && !FClicked && currentIndex() != before && currentIndex() >= 0) emit Click();
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && !FInListKey &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
    return ListKey(static_cast<QKeyEvent*>(event));
  return QComboBox::eventFilter(watched, event);
}

// A key for the open list. Returns true when the key has been dealt with.
bool TComboBox::ListKey(QKeyEvent* event) {
  QAbstractItemView* list = view();
  const int key = event->key();
  // The list picks its item on Enter before the key is pressed, while
  // shortcuts are looked for.
  if (event->type() == QEvent::ShortcutOverride) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
        list->currentIndex().row() != currentIndex())
      return false;
    // The item is in the box already (a key moved there, and it was plotted):
    // Enter only closes the list.
    hidePopup();
    event->accept();
    return true;
  }
  if (!MovesHighlight(key) || event->modifiers() & Qt::AltModifier) return false;
  // Let the list move its highlight, then make the item it moved to the box's.
  const int before = list->currentIndex().row();
  FInListKey = true;
  QCoreApplication::sendEvent(list, event);
  FInListKey = false;
  const int after = list->currentIndex().row();
  if (after != before && after >= 0 && after != currentIndex()) {
    setCurrentIndex(after);
    emit Click();
  }
  return true;
}

#include "combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget* Owner) : QComboBox(Owner) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  // The line edit would otherwise select the item whose text was typed when
  // editing ends (Enter or focus loss) and report that as a pick.
  QObject::disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
  connect(this, &QComboBox::activated, this, [this] {
    FClicked = true;
    emit Click();
  });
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

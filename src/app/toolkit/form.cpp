#include "form.h"

#include <QKeyEvent>
#include <QScreen>

#include "button.h"

TForm::TForm(QWidget* Owner) : QDialog(Owner, Qt::Window | Qt::FramelessWindowHint) {}

int TForm::ShowModal() { return exec(); }

void TForm::Close() { close(); }

void TForm::showEvent(QShowEvent* event) {
  // The window is not mapped yet, so it appears right where it belongs.
  if (QScreen* where = screen()) {
    const QRect area = where->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  QDialog::showEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // The dialog's own Esc handling would close the form; only a cancel
    // button may react.
    for (TButton* button : findChildren<TButton*>()) {
      if (button->Cancel() && button->isVisible() && button->isEnabled()) {
        button->click();
        break;
      }
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

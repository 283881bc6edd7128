#include "button.h"

#include <QDialog>

TButton::TButton(QWidget* Owner) : QPushButton(Owner) {
  // Connected before any handler of the owner, so the result is set first.
  connect(this, &QPushButton::clicked, this, [this] {
    if (FModalResult == 0) return;
    if (auto* form = qobject_cast<QDialog*>(window())) form->done(FModalResult);
  });
}

/*
 * Backs a TButton with a Qt push button whose clicks run Control.Click().
 */
#include "qt_button.h"

#include <QKeySequence>

QtButton::QtButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props)
    : QtControlPeer(Parent) {
  Place(Props.Name, Props.Bounds);
  SetText(Props.Caption);
  if (Props.Default) setDefault(true);
  connect(this, &QPushButton::clicked, this, [&Control] { Control.Click(); });
}

void QtButton::SetText(std::string_view Value) {
  setText(ToQString(Value));
  // setText has just made the & letter a shortcut; left set, Qt would handle Alt+letter itself,
  // bypassing TForm::Accelerator.
  setShortcut(QKeySequence());
}

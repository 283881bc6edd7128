/*
 * Passes Qt's clicked signal to the control's Click and leaves the caption with QPushButton.
 */
#include "qt_button.h"

QtButton::QtButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props)
    : QtControlPeer(Parent) {
  Place(Props.Name, Props.Bounds);
  setText(ToQString(Props.Caption));
  if (Props.Default) setDefault(true);
  connect(this, &QPushButton::clicked, this, [&Control] { Control.Click(); });
}

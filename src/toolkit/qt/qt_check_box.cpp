#include "qt_check_box.h"

QtCheckBox::QtCheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props)
    : QtControlPeer(Parent) {
  Place(Props.Name, Props.Bounds);
  ApplyTextColor(*this, Props.Font.Color);
  ApplyFont(*this, Props.Font);
  setText(ToQString(Props.Caption));
  setChecked(Props.Checked);
  // After the form's own state is set: that is no user's change. A change
  // made by code comes back here too, and is the control's state already.
  connect(this, &QCheckBox::toggled, this, [&Control](bool checked) { Control.CheckedByUser(checked); });
}

#include "check_box.h"

TCheckBox::TCheckBox(QWidget* Owner) : QCheckBox(Owner) {
  connect(this, &QCheckBox::toggled, this, &TCheckBox::Click);
}

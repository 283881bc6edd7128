#pragma once
// A check box on Qt: it shows the control's state and reports the user's
// changes to it.

#include <QCheckBox>

#include "qt_control_peer.h"
#include "toolkit/check_box.h"

class QtCheckBox : public QtControlPeer<QCheckBox> {
 public:
  QtCheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props);

  std::string Text() const override { return text().toStdString(); }
  void SetChecked(bool Value) override { setChecked(Value); }
};

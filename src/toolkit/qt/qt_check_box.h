#pragma once
// A check box on Qt: every change of its state, by the user or by code, is
// reported to the control.

#include <QCheckBox>

#include "qt_control_peer.h"
#include "toolkit/check_box.h"

class QtCheckBox : public QtControlPeer<QCheckBox> {
 public:
  QtCheckBox(TCheckBox& Control, TControlPeer& Parent, const TCheckBoxProps& Props);

  std::string Text() const override { return text().toStdString(); }
  bool Checked() const override { return isChecked(); }
  void SetChecked(bool Value) override { setChecked(Value); }
};

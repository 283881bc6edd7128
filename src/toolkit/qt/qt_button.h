#pragma once
// A push button on Qt. Its default state is QPushButton's own, which also
// draws it.

#include <QPushButton>

#include "qt_control_peer.h"
#include "toolkit/button.h"

class QtButton : public QtControlPeer<QPushButton> {
 public:
  QtButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props);

  std::string Text() const override { return text().toStdString(); }
  void SetText(std::string_view Value) override { setText(ToQString(Value)); }
};

#pragma once
// A push button on Qt. Its default state is QPushButton's own, which also
// draws it. The letter its caption marks is underlined; Alt and the letter
// are the form's to handle, so the button takes no shortcut of its own.

#include <QPushButton>

#include "qt_control_peer.h"
#include "toolkit/button.h"

class QtButton : public QtControlPeer<QPushButton> {
 public:
  QtButton(TButton& Control, TControlPeer& Parent, const TButtonProps& Props);

  std::string Text() const override { return text().toStdString(); }
  void SetText(std::string_view Value) override;
};

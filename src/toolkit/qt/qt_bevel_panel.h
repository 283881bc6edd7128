#pragma once
// A bevelled panel on Qt: a plain widget in its parent's colour that draws
// its control's bevels.

#include <QWidget>

#include "qt_control_peer.h"
#include "toolkit/bevel_panel.h"

class QtBevelPanel : public QtControlPeer<QWidget> {
 public:
  QtBevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPanel& FControl;
};

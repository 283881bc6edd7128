#pragma once
// A label on Qt: a QLabel showing plain text on its parent's background.
// A label for a control is that control's buddy, and its caption the
// control's accessible name.

#include <QLabel>

#include "qt_control_peer.h"
#include "toolkit/label.h"

class QtLabel : public QtControlPeer<QLabel> {
 public:
  QtLabel(TLabel& Control, TControlPeer& Parent, const TLabelProps& Props);

  std::string Text() const override { return text().toStdString(); }
  void SetText(std::string_view Value) override { setText(ToQString(Value)); }
  TSize TextExtent(std::string_view Value) const override;

 protected:
  bool event(QEvent* event) override;

 private:
  void NameFocusControl();

  TLabel& FControl;
  bool FBuilt = false;  // the control has this peer: events may reach it
  QString FFocusControl;  // the name of the control this label names
};

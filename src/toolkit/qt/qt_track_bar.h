#pragma once
// A track bar on Qt: a horizontal QSlider with ticks below, painted with the
// selection range its control keeps.

#include <QSlider>

#include "qt_control_peer.h"
#include "toolkit/track_bar.h"

class QtTrackBar : public QtControlPeer<QSlider> {
 public:
  QtTrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props);

  void SetPosition(int Value) override { setValue(Value); }

  // The horizontal pixel centre of the thumb when the position is value.
  int ValueToPixel(int value) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TTrackBar& FControl;
};

#pragma once
// TTrackBar: a slider over Min..Max that can also show a selection range:
// the part of the channel between SelStart and SelEnd is filled, and small
// triangles below mark its ends.

#include "control.h"

class TTrackBar : public TControl {
 public:
  TTrackBar(TForm* Owner, const TTrackBarProps& Props)
      : TControl(Owner, Props.Name),
        FMin(Props.Min),
        FMax(Props.Max),
        FSelStart(Props.SelStart),
        FSelEnd(Props.SelEnd) {}

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return Peer().Position(); }
  void SetPosition(int Value) { Peer().SetPosition(Value); }
  int SelStart() const { return FSelStart; }
  int SelEnd() const { return FSelEnd; }

  TNotifyEvent OnChange;
  // The toolkit's report that the position changed, by the user or by code.
  void Changed() { Fire(OnChange); }

 private:
  int FMin;
  int FMax;
  int FSelStart;
  int FSelEnd;
};

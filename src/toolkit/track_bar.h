#pragma once
// TTrackBar: a slider over Min..Max that keeps its own position and can
// also show a selection range: the part of the channel between SelStart and
// SelEnd is filled, and small triangles below mark its ends. A position is
// clamped to Min..Max, and OnChange comes whenever it changes, by the user or
// by code: the control fires it, so every toolkit implementation behaves
// alike; its peer only shows the position and reports what the user did.

#include "control.h"

class TTrackBar : public TControl {
 public:
  TTrackBar(TForm* Owner, const TTrackBarProps& Props)
      : TControl(Owner, Props.Name),
        FMin(Props.Min),
        FMax(Props.Max),
        FPosition(Props.Position),
        FSelStart(Props.SelStart),
        FSelEnd(Props.SelEnd) {}

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int SelStart() const { return FSelStart; }
  int SelEnd() const { return FSelEnd; }

  TNotifyEvent OnChange;
  // The toolkit's report of the position the user moved the thumb to. The
  // peer may report a move that code made too: it is the position already,
  // and fires nothing more.
  void PositionByUser(int Value);

 private:
  int FMin;
  int FMax;
  int FPosition;
  int FSelStart;
  int FSelEnd;
};

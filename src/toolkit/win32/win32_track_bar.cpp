/*
 * Drives a system track bar: the constructor copies the properties into the window, SetPosition
 * moves the thumb for the program, and Scrolled reads the position back from the window and passes
 * it to the control.
 */
#include "win32_track_bar.h"

#include <commctrl.h>

Win32TrackBar::Win32TrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props)
    : FControl(Control), FColor(Props.Color) {
  Create(TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | TBS_ENABLESELRANGE, 0, Parent,
         Props.Name, Props.Bounds);
  SendMessageW(FWindow, TBM_SETRANGEMIN, FALSE, Props.Min);
  SendMessageW(FWindow, TBM_SETRANGEMAX, FALSE, Props.Max);
  SendMessageW(FWindow, TBM_SETPAGESIZE, 0, Props.PageSize);
  SendMessageW(FWindow, TBM_SETTICFREQ, static_cast<WPARAM>(Props.Frequency), 0);
  SendMessageW(FWindow, TBM_SETSELSTART, FALSE, Props.SelStart);
  SendMessageW(FWindow, TBM_SETSELEND, FALSE, Props.SelEnd);
  // Sent after the range, because the bar clamps a position to the range it has; TRUE redraws it.
  SendMessageW(FWindow, TBM_SETPOS, TRUE, Props.Position);
}

void Win32TrackBar::SetPosition(int Value) { SendMessageW(FWindow, TBM_SETPOS, TRUE, Value); }

void Win32TrackBar::Scrolled() {
  FControl.PositionByUser(static_cast<int>(SendMessageW(FWindow, TBM_GETPOS, 0, 0)));
}

HBRUSH Win32TrackBar::ColorStatic(HDC dc) {
  if (FColor.Default) return nullptr;
  SetBkColor(dc, ToColorRef(FColor));
  return SolidBrush(FColor);
}

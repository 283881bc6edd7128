#include "web_track_bar.h"

WebTrackBar::WebTrackBar(TTrackBar& Control, TControlPeer& Parent, const TTrackBarProps& Props)
    : FControl(Control) {
  Make(Parent, TPageKind::TrackBar, Props.Name, Props.Bounds);
  surfaxo_page_track(FId, Props.Min, Props.Max, Props.Position, Props.PageSize, Props.Frequency,
                     Props.SelStart, Props.SelEnd, CssColor(Props.Color).c_str(),
                     CssColor(Props.FontColor).c_str());
}

void WebTrackBar::PageEvent(TPageEvent Event, int A, int, int) {
  if (Event == TPageEvent::Position) FControl.PositionByUser(A);
}

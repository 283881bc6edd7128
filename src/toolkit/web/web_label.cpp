#include "web_label.h"

WebLabel::WebLabel(TLabel&, TControlPeer& Parent, const TLabelProps& Props) {
  Make(Parent, TPageKind::Label, Props.Name, Props.Bounds);
  ApplyFont(Props.Font);
  if (Props.WordWrap) surfaxo_page_set_word_wrap(FId);
  SetText(Props.Caption);
}

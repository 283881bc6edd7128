#include "web_label.h"

#include <string>

WebLabel::WebLabel(TLabel&, TControlPeer& Parent, const TLabelProps& Props) {
  Make(Parent, TPageKind::Label, Props.Name, Props.Bounds);
  ApplyFont(Props.Font);
  if (Props.WordWrap) surfaxo_page_set_word_wrap(FId);
  if (!Props.FocusControl.empty()) surfaxo_page_label_for(FId, std::string(Props.FocusControl).c_str());
  if (Props.Status) surfaxo_page_set_status(FId);
  SetText(Props.Caption);
}

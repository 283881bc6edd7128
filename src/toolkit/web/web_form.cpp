#include "web_form.h"

#include <string>
#include <vector>

WebForm::WebForm(TForm& Form, const TFormProps& Props) : FForm(Form) {
  FId = surfaxo_page_form(this, std::string(Props.Name).c_str(), std::string(Props.Caption).c_str(),
                          Props.ClientWidth, Props.ClientHeight, CssColor(Props.Color).c_str());
}

void WebForm::Show() {
  surfaxo_page_show(FId, 0);
  FForm.Shown();
}

void WebForm::ShowModal() {
  surfaxo_page_show(FId, 1);
  FForm.Shown();
}

void WebForm::EndModal() { surfaxo_page_hide(FId); }
void WebForm::Close() { surfaxo_page_hide(FId); }
void WebForm::Invalidate() { surfaxo_page_invalidate(FId); }

void WebForm::SetTabOrder(std::span<TControl* const> Controls) {
  std::vector<int> ids;
  for (TControl* control : Controls) ids.push_back(IdOf(control->Peer()));
  surfaxo_page_tab_order(FId, ids.data(), static_cast<int>(ids.size()));
}

void WebForm::PageEvent(TPageEvent Event, int A, int, int) {
  switch (Event) {
    case TPageEvent::Key:
      FForm.KeyDown(A == 0 ? TKey::Enter : TKey::Escape);
      break;
    case TPageEvent::Tab:
      FForm.SelectNext(A != 0);
      break;
    case TPageEvent::Accelerator:
      FForm.Accelerator(static_cast<char32_t>(A));
      break;
    case TPageEvent::Paint:
      FForm.Paint();
      break;
    default:
      break;
  }
}

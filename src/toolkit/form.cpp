#include "form.h"

#include <algorithm>
#include <stdexcept>


namespace {

// The control the GL panel draws on; the panel goes before its window.
class TGLPanelSite : public TControl {
 public:
  using TControl::TControl;
  ~TGLPanelSite() override { Panel.reset(); }
  std::unique_ptr<TGLPanel> Panel;
};

}  // namespace

TForm::TForm(const TFormProps& Props) : TControl(nullptr, Props.Name), FProps(Props) {
  SetPeer(CreateFormPeer(*this, Props));
}

TForm::~TForm() {
  // Controls made later may sit on those made earlier: they go first.
  while (!FControls.empty()) FControls.pop_back();
}

template <class TKind, class TProps>
TKind* TForm::AddControl(const TProps& Props, std::string_view Parent, int TabOrder) {
  auto control = std::make_unique<TKind>(this, Props);
  control->SetPeer(CreatePeer(*control, ParentPeer(Parent), &Props));
  TKind* added = control.get();
  FControls.push_back(std::move(control));
  if (TabOrder != NoTab) FTabStops.emplace_back(TabOrder, added);
  return added;
}

TControlPeer& TForm::ParentPeer(std::string_view Parent) {
  if (Parent.empty()) return Peer();
  for (const auto& control : FControls)
    if (control->Name() == Parent) return control->Peer();
  throw std::logic_error("a control's parent is made after it");
}

TLabel* TForm::Add(const TLabelProps& Props) {
  TLabel* label = AddControl<TLabel>(Props, Props.Parent, NoTab);
  label->AdjustBounds();
  return label;
}

TButton* TForm::Add(const TButtonProps& Props) {
  return AddControl<TButton>(Props, {}, Props.TabOrder);
}

TCheckBox* TForm::Add(const TCheckBoxProps& Props) {
  return AddControl<TCheckBox>(Props, {}, Props.TabOrder);
}

TComboBox* TForm::Add(const TComboBoxProps& Props) {
  return AddControl<TComboBox>(Props, {}, Props.TabOrder);
}

TTrackBar* TForm::Add(const TTrackBarProps& Props) {
  return AddControl<TTrackBar>(Props, {}, Props.TabOrder);
}

TPanel* TForm::Add(const TPanelProps& Props) { return AddControl<TPanel>(Props, {}, NoTab); }

TImage* TForm::Add(const TImageProps& Props) {
  TImage* image = AddControl<TImage>(Props, Props.Parent, NoTab);
  if (Props.Picture != nullptr) image->SetPicture(Props.Picture());
  return image;
}

TGLPanel* TForm::Add(const TGLPanelProps& Props) {
  auto site = std::make_unique<TGLPanelSite>(this, Props.Name);
  TGLPanelHost* host = nullptr;
  site->SetPeer(CreatePeer(*site, Peer(), Props, host));
  site->Panel = std::make_unique<TGLPanel>(*host);
  site->Panel->SetGLFlags(Props.GLFlags);
  TGLPanel* panel = site->Panel.get();
  if (Props.TabOrder != NoTab) FTabStops.emplace_back(Props.TabOrder, site.get());
  FControls.push_back(std::move(site));
  return panel;
}

TTimer* TForm::Add(const TTimerProps& Props) {
  FTimers.push_back(std::make_unique<TTimer>(Props));
  return FTimers.back().get();
}

void TForm::EndLayout() {
  std::stable_sort(FTabStops.begin(), FTabStops.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TControl*> order;
  for (const auto& [tab, control] : FTabStops) order.push_back(control);
  static_cast<TFormPeer&>(Peer()).SetTabOrder(order);
}

void TForm::Show() { static_cast<TFormPeer&>(Peer()).Show(); }

int TForm::ShowModal() {
  FModalResult = 0;
  return static_cast<TFormPeer&>(Peer()).ShowModal();
}

void TForm::Close() { static_cast<TFormPeer&>(Peer()).Close(); }

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (Value != 0) static_cast<TFormPeer&>(Peer()).EndModal(Value);
}

void TForm::Invalidate() { static_cast<TFormPeer&>(Peer()).Invalidate(); }

bool TForm::KeyDown(TKey Key) {
  TButton* chosen = nullptr;
  for (const auto& control : FControls) {
    auto* button = dynamic_cast<TButton*>(control.get());
    if (button == nullptr || !button->Visible()) continue;
    if (Key == TKey::Escape && button->Cancel()) {
      chosen = button;
      break;
    }
    if (Key == TKey::Enter && button->Focused()) {
      chosen = button;
      break;
    }
    if (Key == TKey::Enter && button->Default() && chosen == nullptr) chosen = button;
  }
  if (chosen == nullptr) return false;
  chosen->Click();
  return true;
}

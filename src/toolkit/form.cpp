#include "form.h"

#include <algorithm>
#include <stdexcept>

#include "application.h"
#include "utf8_text.h"

namespace {

// The program's main window: the first form made, while it lives.
TForm* MainForm = nullptr;

// A control Tab goes to: one on screen, which its window system lets Tab
// visit.
bool TakesTab(const TControl& Control) { return Control.Visible() && Control.Peer().TabStop(); }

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
  FScaling = {FormPeer().Dpi()};
  Peer().SetScaling(FScaling);
  if (MainForm == nullptr) MainForm = this;
}

TForm::~TForm() {
  if (MainForm == this) MainForm = nullptr;
  // Controls made later may sit on those made earlier: they go first.
  while (!FControls.empty()) FControls.pop_back();
}

template <class TKind, class TProps>
TKind* TForm::AddControl(const TProps& Props, std::string_view Parent, int TabOrder) {
  auto control = std::make_unique<TKind>(this, Props);
  const TProps scaled = FScaling.Scaled(Props);
  control->SetPeer(CreatePeer(*control, ParentPeer(Parent), &scaled));
  control->Peer().SetScaling(FScaling);
  TKind* added = control.get();
  FDescribedBounds.emplace_back(added, Props.Bounds);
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
  TButton* button = AddControl<TButton>(Props, {}, Props.TabOrder);
  button->SetResultTarget([this](int Result) { SetModalResult(Result); });
  return button;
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
  site->SetPeer(CreatePeer(*site, Peer(), FScaling.Scaled(Props), host));
  site->Peer().SetScaling(FScaling);
  FDescribedBounds.emplace_back(site.get(), Props.Bounds);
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
  FormPeer().SetTabOrder(order);
  FormPeer().EndLayout();
}

void TForm::ChangeScale(int Dpi) {
  if (Dpi == FScaling.Dpi) return;
  FScaling = {Dpi};
  Peer().SetScaling(FScaling);
  // Each control's font first, then its bounds: a combo box's height
  // depends on its font.
  for (const auto& [control, described] : FDescribedBounds) {
    control->Peer().SetScaling(FScaling);
    control->SetBoundsRect(FScaling.Scale(described));
  }
  for (const auto& [control, described] : FDescribedBounds)
    if (auto* label = dynamic_cast<TLabel*>(control)) label->AdjustBounds();
}

bool TForm::IsMain() const { return MainForm == this; }

void TForm::Centre() {
  const TRect screen = FormPeer().ScreenRect();
  const int width = FScaling.Scale(FProps.ClientWidth);
  const int height = FScaling.Scale(FProps.ClientHeight);
  Peer().SetBounds({screen.Left + (screen.Width - width) / 2,
                    screen.Top + (screen.Height - height) / 2, width, height});
}

void TForm::Show() {
  Centre();
  FormPeer().Show();
}

int TForm::ShowModal() {
  FModalResult = 0;
  FModal = true;
  Centre();
  FormPeer().ShowModal();
  return FModalResult;
}

void TForm::Shown() {
  for (const auto& [tab, control] : FTabStops)
    if (TakesTab(*control)) {
      control->SetFocus();
      break;
    }
  Fire(OnShow);
}

void TForm::EndModal() {
  FModal = false;
  FormPeer().EndModal();
}

void TForm::Close() {
  if (!FModal) {
    FormPeer().Close();
    if (IsMain() && Application != nullptr) Application->Peer().Terminate();
    return;
  }
  if (FModalResult == 0) FModalResult = mrCancel;
  EndModal();
}

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (Value != 0) EndModal();
}

void TForm::Invalidate() { FormPeer().Invalidate(); }

bool TForm::ListKeepsKeys() const {
  return std::any_of(FControls.begin(), FControls.end(),
                     [](const auto& control) { return control->Peer().ListOpen(); });
}

bool TForm::KeyDown(TKey Key) {
  if (ListKeepsKeys()) return false;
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

void TForm::SelectNext(bool Backwards) {
  const std::size_t n = FTabStops.size();
  if (n == 0) return;
  std::size_t index = 0;  // with no focused stop, the search starts from the first
  for (std::size_t i = 0; i < n; ++i)
    if (FTabStops[i].second->Focused()) {
      index = i;
      break;
    }
  for (std::size_t step = 0; step < n; ++step) {
    index = Backwards ? (index + n - 1) % n : (index + 1) % n;
    if (TakesTab(*FTabStops[index].second)) {
      FTabStops[index].second->SetFocus();
      return;
    }
  }
}

namespace {

// Letters match whatever their case; other characters match themselves.
char32_t UpperCase(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// The character after the first & of a caption (UTF-8), or 0.
char32_t MarkedLetter(std::string_view caption) {
  const std::size_t amp = caption.find('&');
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
  const Utf8Character letter = ReadUtf8(caption.substr(amp + 1));
  return letter.WellFormed ? letter.CodePoint : 0;
}

}  // namespace

bool TForm::Accelerator(char32_t Letter) {
  for (const auto& control : FControls) {
    auto* button = dynamic_cast<TButton*>(control.get());
    if (button == nullptr) continue;
    const char32_t marked = MarkedLetter(button->Caption());
    if (marked == 0 || UpperCase(marked) != UpperCase(Letter)) continue;
    button->SetFocus();
    button->Click();
    return true;
  }
  return false;
}

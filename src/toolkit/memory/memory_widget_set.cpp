#include "memory_widget_set.h"

#include <map>
#include <memory>

#include "recording_gl_panel_host.h"
#include "toolkit/form.h"
#include "toolkit/peer_kinds.h"

TMemoryScreen MemoryScreen;

namespace {

// The control that has the focus on each form, by the form's peer: every
// window keeps its own, as a window system's do.
std::map<const TControlPeer*, const TControlPeer*> FocusOnForm;

// Every property as data. A child is visible while its form is.
template <class Base>
class MemoryPeer : public Base {
 public:
  MemoryPeer(TControl& Control, const TControlPeer* Parent, const TRect& Bounds)
      : FControl(Control), FParent(Parent), FBounds(Bounds) {}
  ~MemoryPeer() override {
    std::erase_if(FocusOnForm, [this](const auto& e) { return e.first == this || e.second == this; });
  }

  TRect Bounds() const override { return FBounds; }
  void SetBounds(const TRect& Value) override { FBounds = Value; }
  bool Visible() const override { return FParent != nullptr ? FParent->Visible() : FShown; }
  bool Focused() const override {
    const auto found = FocusOnForm.find(FormOf());
    return found != FocusOnForm.end() && found->second == this;
  }
  void SetFocus() override { FocusOnForm[FormOf()] = this; }
  // The form's peer this one sits on: the end of its chain of parents.
  const TControlPeer* FormOf() const {
    const TControlPeer* peer = this;
    while (auto* child = dynamic_cast<const MemoryPeer<TControlPeer>*>(peer)) {
      if (child->FParent == nullptr) return child;
      peer = child->FParent;
    }
    return peer;
  }

  std::string Text() const override { return FText; }
  void SetText(std::string_view Value) override { FText = Value; }
  // The font grows with the scale as a screen's does.
  TSize TextExtent(std::string_view Value) const override {
    // Bytes are counted, not characters: "OK" is 12 wide at the design density, and so is a single
    // é, which takes two bytes in UTF-8.
    return {FScaling.Scale(static_cast<int>(Value.size()) * MemoryCharWidth),
            FScaling.Scale(MemoryLineHeight)};
  }
  void SetScaling(const TScaling& Value) override { FScaling = Value; }

  void SetChecked(bool Value) override { FChecked = Value; }
  void SetPosition(int Value) override { FPosition = Value; }

  void SetItemIndex(int Value) override { FItemIndex = Value; }
  bool ListOpen() const override { return FListOpen; }
  void CloseList() override { FListOpen = false; }

  // OpenMemoryList casts this back to MemoryControl, which fits a control's peer but not a form's,
  // built on TFormPeer instead.
  void* Native() const override { return const_cast<MemoryPeer*>(this); }

  TControl& FControl;
  const TControlPeer* FParent;
  TRect FBounds;
  TScaling FScaling;
  bool FShown = false;
  std::string FText;
  bool FChecked = false;
  int FPosition = 0;
  std::vector<std::string> FItems;
  int FItemIndex = -1;
  bool FListOpen = false;
};

using MemoryControl = MemoryPeer<TControlPeer>;

MemoryControl* ParentOf(TControlPeer& Parent);

// A control of any kind holds what its description gives: its caption, its
// state, its items.
class MemoryControlOfKind : public MemoryControl {
 public:
  template <class Props>
  MemoryControlOfKind(TControl& Control, TControlPeer& Parent, const Props& P)
      : MemoryControl(Control, ParentOf(Parent), P.Bounds) {
    if constexpr (requires { P.Caption; }) FText = P.Caption;
    if constexpr (requires { P.Checked; }) FChecked = P.Checked;
    if constexpr (requires { P.Position; }) FPosition = P.Position;
    if constexpr (requires { P.Items; }) {
      for (std::string_view item : P.Items) FItems.emplace_back(item);
    }
  }
};

// A form. Shown modally it returns at once and stays shown as a modal form
// does until something ends the showing: the test then plays the user on it.
class MemoryForm : public MemoryPeer<TFormPeer> {
 public:
  MemoryForm(TForm& Form, const TFormProps& Props)
      : MemoryPeer(Form, nullptr, {0, 0, Props.ClientWidth, Props.ClientHeight}),
        FForm(Form),
        FProps(Props) {
    FText = Props.Caption;
  }
  // The form's own rectangle stands in for a parent to its controls.
  MemoryControl FClientArea{FControl, this, {}};

  int Dpi() const override { return MemoryScreen.Dpi; }
  // The window's size at the scale, as a window system that scales by
  // itself chooses it.
  void SetScaling(const TScaling& Value) override {
    // Scaled from the described size, not the present one, so repeated changes do not add up: a
    // width of 400 goes to 600 at one and a half times, then back to 400.
    MemoryPeer::SetScaling(Value);
    FBounds.Width = Value.Scale(FProps.ClientWidth);
    FBounds.Height = Value.Scale(FProps.ClientHeight);
  }

  bool Visible() const override { return FShown; }
  TRect ScreenRect() const override { return MemoryScreen.Area; }
  void Show() override {
    FShown = true;
    FForm.Shown();
  }
  void ShowModal() override {
    ++MemoryScreen.ModalShows;
    Show();
  }
  void EndModal() override { FShown = false; }
  void Close() override { FShown = false; }
  void Invalidate() override { ++MemoryScreen.Invalidations; }
  void SetTabOrder(std::span<TControl* const>) override {}

 private:
  TForm& FForm;
  TFormProps FProps;
};

MemoryControl* ParentOf(TControlPeer& Parent) {
  if (auto* form = dynamic_cast<MemoryForm*>(&Parent)) return &form->FClientArea;
  // Anything but a form must be a MemoryControl, as the peers made by both CreatePeer functions
  // are.
  return static_cast<MemoryControl*>(&Parent);
}

class MemoryTimer : public TTimerPeer {
 public:
  explicit MemoryTimer(std::function<void()> Expired) : FExpired(std::move(Expired)) {
    All().push_back(this);
  }
  ~MemoryTimer() override { std::erase(All(), this); }
  void Start(std::chrono::milliseconds Delay) override {
    FArmed = true;
    FDelay = Delay;
  }
  void Stop() override { FArmed = false; }

  static std::vector<MemoryTimer*>& All() {
    static std::vector<MemoryTimer*> timers;
    return timers;
  }
  std::function<void()> FExpired;
  bool FArmed = false;
  std::chrono::milliseconds FDelay{0};
};

class MemoryApplication : public TApplicationPeer {
 public:
  int Run() override { return 0; }
  void Terminate() override { ++MemoryScreen.Terminations; }
  void SetCursor(TCursor Value) override {
    MemoryScreen.Cursor = Value;
    ++MemoryScreen.CursorChanges;
  }
  void ErrorBox(const std::string& Title, const std::string& Message) override {
    MemoryScreen.ErrorBoxes.push_back(Title + ": " + Message);
  }
};

// The GL panel's control: its host follows the control's size and showing.
class MemoryGLPanel : public MemoryControl {
 public:
  using MemoryControl::MemoryControl;
  class Host : public RecordingGLPanelHost {
   public:
    explicit Host(MemoryGLPanel& Peer) : FPeer(Peer) {}
    int ClientWidth() const override { return FPeer.FBounds.Width; }
    int ClientHeight() const override { return FPeer.FBounds.Height; }
    bool OnScreen() const override { return FPeer.Visible(); }

   private:
    MemoryGLPanel& FPeer;
  };
  Host FHost{*this};
};

}  // namespace

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<MemoryForm>(Form, Props);
}

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  using K = MemoryControlOfKind;
  return TPeerKinds<K, K, K, K, K, K, K>::Create(Control, Parent, Description);
}

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         const TGLPanelProps& Props, TGLPanelHost*& Host) {
  auto peer = std::make_unique<MemoryGLPanel>(Control, ParentOf(Parent), Props.Bounds);
  // The host is a member of the peer, so the pointer handed out is good only while the returned
  // peer lives.
  Host = &peer->FHost;
  return peer;
}

std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired) {
  return std::make_unique<MemoryTimer>(std::move(Expired));
}

std::unique_ptr<TApplicationPeer> StartToolkit(int&, char**) {
  return std::make_unique<MemoryApplication>();
}

int FireMemoryTimers() {
  // The due timers are picked before any handler runs, so one that a handler arms waits for the
  // next call.
  std::vector<MemoryTimer*> due;
  for (MemoryTimer* timer : MemoryTimer::All())
    if (timer->FArmed) due.push_back(timer);
  for (MemoryTimer* timer : due) {
    // Disarmed first, so that a handler calling Start again leaves the timer armed.
    timer->FArmed = false;
    timer->FExpired();
  }
  return static_cast<int>(due.size());
}

// With several armed, the delay reported is that of the one made first; with none, Delay is left
// as it was.
bool MemoryTimerArmed(std::chrono::milliseconds* Delay) {
  for (MemoryTimer* timer : MemoryTimer::All())
    if (timer->FArmed) {
      if (Delay != nullptr) *Delay = timer->FDelay;
      return true;
    }
  return false;
}

void OpenMemoryList(TComboBox& Box) {
  static_cast<MemoryControl*>(Box.Peer().Native())->FListOpen = true;
}

// The toolkit on Win32: each control's peer is a window of the matching
// system class (or one of ours where the system has none).

#include <memory>

#include "win32_application.h"
#include "win32_bevel_panel.h"
#include "win32_button.h"
#include "win32_check_box.h"
#include "win32_combo_box.h"
#include "win32_form.h"
#include "win32_gl_panel_host.h"
#include "win32_image.h"
#include "win32_label.h"
#include "win32_timer.h"
#include "win32_track_bar.h"
#include "toolkit/peer_kinds.h"

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<Win32Form>(Form, Props);
}

namespace {

// The GL panel's control: the panel host's own child window.
class Win32GLPanelPeer : public Win32Peer<TControlPeer> {
 public:
  Win32GLPanelPeer(TControlPeer& Parent, const TGLPanelProps& Props)
      : FHost(static_cast<HWND>(Parent.Native()), Props.Bounds.Left, Props.Bounds.Top,
              Props.Bounds.Width, Props.Bounds.Height) {
    FWindow = FHost.Handle();
  }
  ~Win32GLPanelPeer() override { FWindow = nullptr; }  // the host destroys its window
  void SetScaling(const TScaling& Value) override { FHost.SetDpi(Value.Dpi); }

  Win32GLPanelHost FHost;
};

}  // namespace

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  return TPeerKinds<Win32Label, Win32Button, Win32CheckBox, Win32ComboBox, Win32TrackBar,
                       Win32BevelPanel, Win32Image>::Create(Control, Parent, Description);
}

std::unique_ptr<TControlPeer> CreatePeer(TControl&, TControlPeer& Parent,
                                         const TGLPanelProps& Props, TGLPanelHost*& Host) {
  auto peer = std::make_unique<Win32GLPanelPeer>(Parent, Props);
  Host = &peer->FHost;
  return peer;
}

std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired) {
  return std::make_unique<Win32Timer>(std::move(Expired));
}

std::unique_ptr<TApplicationPeer> StartToolkit(int&, char**) {
  return std::make_unique<Win32Application>();
}

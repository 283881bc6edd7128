// The toolkit on Win32: each control's peer is a window of the matching
// system class (or one of ours where the system has none).

#include <memory>
#include <optional>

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

constexpr wchar_t GLPanelClass[] = L"SurfaxoGLPanelControl";

// The GL panel's control: a window of the toolkit's, like every control's,
// served by the panel's host (its paint, size and palette messages are the
// host's to handle).
class Win32GLPanelPeer : public Win32Peer<TControlPeer> {
 public:
  Win32GLPanelPeer(TControlPeer& Parent, const TGLPanelProps& Props) {
    RegisterWindowClass(GLPanelClass, &PeerProcedure<Win32GLPanelPeer>, Win32GLPanelHost::WindowClassStyle);
    // WS_CLIPSIBLINGS and WS_CLIPCHILDREN keep other windows' painting out
    // of the area OpenGL draws.
    Create(GLPanelClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, Parent, Props.Name, Props.Bounds);
    FHost.emplace(FWindow);
  }
  void SetScaling(const TScaling& Value) override { FHost->SetDpi(Value.Dpi); }

  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCDESTROY) FWindow = nullptr;  // gone with its parent
    return FHost->Handle(Message, WParam, LParam);
  }

  // Made once the window is there.
  std::optional<Win32GLPanelHost> FHost;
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
  Host = &*peer->FHost;
  return peer;
}

std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired) {
  return std::make_unique<Win32Timer>(std::move(Expired));
}

std::unique_ptr<TApplicationPeer> StartToolkit(int&, char**) {
  return std::make_unique<Win32Application>();
}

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

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<Win32Form>(Form, Props);
}

namespace {

// The window that is the peer of each kind of control.
template <class TProps> struct Win32PeerOf;
template <> struct Win32PeerOf<TLabelProps> { using Peer = Win32Label; using Control = TLabel; };
template <> struct Win32PeerOf<TButtonProps> { using Peer = Win32Button; using Control = TButton; };
template <> struct Win32PeerOf<TCheckBoxProps> { using Peer = Win32CheckBox; using Control = TCheckBox; };
template <> struct Win32PeerOf<TComboBoxProps> { using Peer = Win32ComboBox; using Control = TComboBox; };
template <> struct Win32PeerOf<TTrackBarProps> { using Peer = Win32TrackBar; using Control = TTrackBar; };
template <> struct Win32PeerOf<TPanelProps> { using Peer = Win32BevelPanel; using Control = TPanel; };
template <> struct Win32PeerOf<TImageProps> { using Peer = Win32Image; using Control = TImage; };

// The GL panel's control: the panel host's own child window.
class Win32GLPanelPeer : public Win32Peer<TControlPeer> {
 public:
  Win32GLPanelPeer(TControlPeer& Parent, const TGLPanelProps& Props)
      : FHost(static_cast<HWND>(Parent.Native()), Props.Bounds.Left, Props.Bounds.Top,
              Props.Bounds.Width, Props.Bounds.Height) {
    FWindow = FHost.Handle();
  }
  ~Win32GLPanelPeer() override { FWindow = nullptr; }  // the host destroys its window

  Win32GLPanelHost FHost;
};

}  // namespace

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  return std::visit(
      [&](const auto* Props) -> std::unique_ptr<TControlPeer> {
        using Kind = Win32PeerOf<std::remove_cvref_t<decltype(*Props)>>;
        return std::make_unique<typename Kind::Peer>(
            static_cast<typename Kind::Control&>(Control), Parent, *Props);
      },
      Description);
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

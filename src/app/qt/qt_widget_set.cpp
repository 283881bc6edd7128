// The toolkit on Qt: each control's peer is a Qt widget of the matching kind.

#include <QWidget>

#include "no_display.h"
#include "qt_application.h"
#include "qt_bevel_panel.h"
#include "qt_button.h"
#include "qt_check_box.h"
#include "qt_combo_box.h"
#include "qt_form.h"
#include "qt_gl_panel_host.h"
#include "qt_image.h"
#include "qt_label.h"
#include "qt_timer.h"
#include "qt_track_bar.h"

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<QtForm>(Form, Props);
}

namespace {

// The widget that is the peer of each kind of control.
template <class TProps> struct QtPeerOf;
template <> struct QtPeerOf<TLabelProps> { using Peer = QtLabel; using Control = TLabel; };
template <> struct QtPeerOf<TButtonProps> { using Peer = QtButton; using Control = TButton; };
template <> struct QtPeerOf<TCheckBoxProps> { using Peer = QtCheckBox; using Control = TCheckBox; };
template <> struct QtPeerOf<TComboBoxProps> { using Peer = QtComboBox; using Control = TComboBox; };
template <> struct QtPeerOf<TTrackBarProps> { using Peer = QtTrackBar; using Control = TTrackBar; };
template <> struct QtPeerOf<TPanelProps> { using Peer = QtBevelPanel; using Control = TPanel; };
template <> struct QtPeerOf<TImageProps> { using Peer = QtImage; using Control = TImage; };

}  // namespace

std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  return std::visit(
      [&](const auto* Props) -> std::unique_ptr<TControlPeer> {
        using Kind = QtPeerOf<std::remove_cvref_t<decltype(*Props)>>;
        return std::make_unique<typename Kind::Peer>(
            static_cast<typename Kind::Control&>(Control), Parent, *Props);
      },
      Description);
}

namespace {

// The GL panel's control: the panel's own host widget.
class QtGLPanelPeer : public QtControlPeer<QtGLPanelHost> {
 public:
  QtGLPanelPeer(TControlPeer& Parent, const TGLPanelProps& Props) : QtControlPeer(Parent) {
    Place(Props.Name, Props.Bounds);
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreatePeer(TControl&, TControlPeer& Parent,
                                         const TGLPanelProps& Props, TGLPanelHost*& Host) {
  auto peer = std::make_unique<QtGLPanelPeer>(Parent, Props);
  Host = peer.get();
  return peer;
}

std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired) {
  return std::make_unique<QtTimer>(std::move(Expired));
}

std::unique_ptr<TApplicationPeer> StartToolkit(int& argc, char** argv) {
  WatchForMissingDisplay();
  auto application = std::make_unique<QtApplication>(argc, argv);
  EndWatchForMissingDisplay();
  return application;
}

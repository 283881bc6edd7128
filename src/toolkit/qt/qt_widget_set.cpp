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
#include "toolkit/peer_kinds.h"

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props) {
  return std::make_unique<QtForm>(Form, Props);
}


std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Description) {
  return TPeerKinds<QtLabel, QtButton, QtCheckBox, QtComboBox, QtTrackBar, QtBevelPanel, QtImage>::Create(Control, Parent, Description);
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

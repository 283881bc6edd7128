#pragma once
// TForm: a top-level window without border that centres itself on the
// screen whenever it is shown and can be shown modally, with its modal
// result kept here. The first form made is the program's main window:
// closing it ends the message loop. Its controls are made from its
// description with Add, in the order they are stacked; when it is shown the
// first visible control in Tab order takes the focus, and Tab visits them in
// that order (SelectNext). Enter presses the focused push button or else
// the default one; Esc presses the cancel button and does nothing when there
// is none; while a control's drop-down list is open, both are the list's.
// Alt and the letter a button's caption marks with & press that button
// (Accelerator). Every toolkit passes these keys here from whichever control
// has the focus.

#include <memory>
#include <vector>

#include "bevel_panel.h"
#include "button.h"
#include "check_box.h"
#include "combo_box.h"
#include "control.h"
#include "glpanel.h"
#include "image.h"
#include "label.h"
#include "scaling.h"
#include "timer.h"
#include "track_bar.h"

enum class TKey : std::uint8_t { Enter, Escape };

class TForm : public TControl {
 public:
  explicit TForm(const TFormProps& Props);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const TFormProps& Props() const { return FProps; }
  std::string Caption() const { return Peer().Text(); }

  void Show();
  // Shows the form and returns when it closes, with the modal result.
  int ShowModal();
  // Hides the form. A modal showing ends, with mrCancel unless a result was
  // set; the window system's own close comes here too.
  void Close();
  // Setting a non-zero result ends a modal showing with it.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value);
  // Whether a modal showing is going on.
  bool Modal() const { return FModal; }
  // Whether this is the main window: the first form made (of those alive).
  bool IsMain() const;
  // Asks for a paint of the whole form (OnPaint follows).
  void Invalidate();

  // The scale the form is shown at: the screen's, from when it is made.
  const TScaling& Scaling() const { return FScaling; }
  // The toolkit's report that the window moved to a screen of Dpi dots per
  // inch (and took the size the window system chose): every control is
  // scaled again from its description, labels that size themselves after
  // their new font.
  void ChangeScale(int Dpi);

  // Whether a control's drop-down list is open, which keeps Enter and Esc
  // for itself: the toolkit then lets the list have them.
  bool ListKeepsKeys() const;
  // Enter or Esc, from whichever control has the focus. Returns whether a
  // button took it (never while a list keeps the keys).
  bool KeyDown(TKey Key);
  // Tab (or Shift+Tab: Backwards): the focus goes to the next visible
  // control in Tab order after the focused one, round the end.
  void SelectNext(bool Backwards);
  // Alt and a letter: the first button whose caption marks that letter,
  // whatever its case, takes the focus and is pressed. Returns whether one
  // was.
  bool Accelerator(char32_t Letter);

  TNotifyEvent OnShow;
  TNotifyEvent OnPaint;
  // The toolkit's reports: the form was shown (the focus goes to the first
  // visible control in Tab order, then OnShow); it must be painted.
  void Shown();
  void Paint() { Fire(OnPaint); }

  const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }

 protected:
  TLabel* Add(const TLabelProps& Props);
  TButton* Add(const TButtonProps& Props);
  TCheckBox* Add(const TCheckBoxProps& Props);
  TComboBox* Add(const TComboBoxProps& Props);
  TTrackBar* Add(const TTrackBarProps& Props);
  TPanel* Add(const TPanelProps& Props);
  TImage* Add(const TImageProps& Props);
  TGLPanel* Add(const TGLPanelProps& Props);
  TTimer* Add(const TTimerProps& Props);

  // After the last Add: the Tab order goes to the toolkit, and the
  // toolkit finishes the window.
  void EndLayout();

 private:
  void EndModal();
  // Places the form at the middle of its screen, at its scaled size.
  void Centre();
  TFormPeer& FormPeer() const { return static_cast<TFormPeer&>(Peer()); }

  TControlPeer& ParentPeer(std::string_view Parent);
  template <class TKind, class TProps>
  TKind* AddControl(const TProps& Props, std::string_view Parent, int TabOrder);

  TFormProps FProps;
  TScaling FScaling;
  // Each control's bounds as described, for scaling again.
  std::vector<std::pair<TControl*, TRect>> FDescribedBounds;
  int FModalResult = 0;
  bool FModal = false;
  std::vector<std::unique_ptr<TControl>> FControls;  // in the order they were made
  std::vector<std::pair<int, TControl*>> FTabStops;  // sorted by EndLayout
  std::vector<std::unique_ptr<TTimer>> FTimers;
};

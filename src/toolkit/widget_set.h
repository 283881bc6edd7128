#pragma once
// What a toolkit implementation provides: a peer for each control, which is
// the real control on screen, and the application's link to the window
// system. The controls (control.h and the rest of this folder) own their
// peers, keep their own values and the toolkit's own rules, and call their
// peers for what the window system shows; a peer calls its control back for
// what the user did. Exactly one implementation is linked into a program:
// over Qt (qt/), over Win32 (win32/), or in memory (memory/) for tests that
// need no display. Each makes its peers through one table (peer_kinds.h).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "form_description.h"
#include "graphics.h"
#include "scaling.h"

class TControl;
class TForm;
class TTimer;
class TGLPanelHost;

// One control on screen. Calls that make no sense for a kind of control are
// never made on it; the defaults do nothing.
class TControlPeer {
 public:
  virtual ~TControlPeer() = default;

  virtual TRect Bounds() const = 0;
  virtual void SetBounds(const TRect& Value) = 0;
  virtual bool Visible() const = 0;
  virtual bool Focused() const = 0;
  virtual void SetFocus() = 0;
  // Whether Tab may give the control the focus: a window system may keep
  // some kinds out of its Tab order (Qt a GL widget).
  virtual bool TabStop() const { return true; }

  // Caption, or the edit text of a combo box.
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string_view) {}
  // Width of a text in the control's font, and the height of one line.
  virtual TSize TextExtent(std::string_view) const { return {}; }

  // What a check box and a track bar show; their controls keep the values.
  virtual void SetChecked(bool) {}
  virtual void SetPosition(int) {}

  // A combo box lists the items of its description; its control keeps
  // them, the item selected and the text, and shows them here: the item
  // the list marks, and (through SetText) the text in the edit field.
  virtual void SetItemIndex(int) {}
  // Whether a drop-down list is open, which keeps Enter and Esc for itself.
  virtual bool ListOpen() const { return false; }
  virtual void CloseList() {}

  virtual void SetPicture(const TPicture&) {}

  // The form's scale, when the control is made and whenever the form moves
  // to a screen of another density: the peer scales what the description
  // leaves to the toolkit (its font). Its bounds come scaled through SetBounds.
  virtual void SetScaling(const TScaling&) {}

  // The toolkit's own object for this control, for tests on the real toolkit.
  virtual void* Native() const = 0;
};

// A top-level window.
class TFormPeer : public TControlPeer {
 public:
  // The dots per inch of the screen the window is on, in the units its
  // bounds are given in: DesignDpi where the window system scales by itself.
  virtual int Dpi() const { return DesignDpi; }
  // The rectangle of the screen the window is shown on, in the units of
  // its bounds; the form centres itself in it.
  virtual TRect ScreenRect() const = 0;
  // Shows the window modelessly, then reports Shown.
  virtual void Show() = 0;
  // Shows it modally, reports Shown, and returns once EndModal ends the
  // showing; the form keeps the modal result.
  virtual void ShowModal() = 0;
  // Ends a modal showing and hides the window.
  virtual void EndModal() = 0;
  // Hides a window shown modelessly.
  virtual void Close() = 0;
  // Asks the window system for a paint of the whole form.
  virtual void Invalidate() = 0;
  // The controls in the order Tab visits them.
  virtual void SetTabOrder(std::span<TControl* const> Controls) = 0;
  // After the form's last control is made: what the window needs of the
  // whole form at once.
  virtual void EndLayout() {}
};

// The controls' peers, made inside a form (or inside a panel of it). Each
// control calls back the TControl it was made for.
std::unique_ptr<TFormPeer> CreateFormPeer(TForm& Form, const TFormProps& Props);
// One control's description, of whichever kind.
using TControlDescription =
    std::variant<const TLabelProps*, const TButtonProps*, const TCheckBoxProps*,
                 const TComboBoxProps*, const TTrackBarProps*, const TPanelProps*,
                 const TImageProps*>;
std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         TControlDescription Props);
// The panel's host is the control the GL panel draws on.
std::unique_ptr<TControlPeer> CreatePeer(TControl& Control, TControlPeer& Parent,
                                         const TGLPanelProps& Props, TGLPanelHost*& Host);

// A one-shot platform timer: calls back once, after at least Delay.
class TTimerPeer {
 public:
  virtual ~TTimerPeer() = default;
  virtual void Start(std::chrono::milliseconds Delay) = 0;
  virtual void Stop() = 0;
};
std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Expired);

enum TCursor : std::uint8_t { crDefault, crHourGlass };

// The application's link to the window system.
class TApplicationPeer {
 public:
  virtual ~TApplicationPeer() = default;
  // Runs the message loop until Terminate; the exit code. On the page the
  // browser runs the loop after main has returned, and Run returns at once.
  virtual int Run() = 0;
  // Ends the message loop (the main window closed), with exit code 0.
  virtual void Terminate() = 0;
  // The cursor over every window of the program.
  virtual void SetCursor(TCursor Value) = 0;
  // A modal error box over the active window.
  virtual void ErrorBox(const std::string& Title, const std::string& Message) = 0;
  // Runs Work once the window shown next has been painted, and before any
  // event reaches the program: what that first frame need not wait for. A
  // platform that shows its windows only when its loop runs has nothing to
  // wait for, and runs Work at once (this default).
  virtual void AfterFirstFrame(std::function<void()> Work) { Work(); }
};
// Starts the toolkit. When no display can be reached it says so in one line
// and ends the program with exit code 1.
std::unique_ptr<TApplicationPeer> StartToolkit(int& argc, char** argv);

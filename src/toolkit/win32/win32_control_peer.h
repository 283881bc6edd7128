#pragma once
// What every Win32 peer does the same way: it owns one window, finds itself
// from that window's handle, and answers bounds, visibility and focus from
// it. A container (a form, a panel) passes each control's notifications
// (WM_COMMAND, WM_HSCROLL, WM_CTLCOLORSTATIC) back to the control's peer.

#include <windows.h>

#include <functional>
#include <string_view>

#include "toolkit/widget_set.h"
#include "win32_fonts.h"
#include "win32_window_class.h"

// What a container hands on to one of its controls.
class Win32Child {
 public:
  virtual ~Win32Child() = default;
  virtual void Command(WORD /*Code*/) {}
  virtual void Scrolled() {}
  // The brush the control's background is filled with (its text colour set
  // on dc), or null for the system's.
  virtual HBRUSH ColorStatic(HDC /*dc*/) { return nullptr; }

  // The peer whose window this is, if any.
  static Win32Child* FromHandle(HWND Window);
  // Handles what a container gets from its controls; true when handled.
  static bool RouteNotification(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result);

 protected:
  void Attach(HWND Window);
};

// A solid brush of a colour, kept for the program's life.
HBRUSH SolidBrush(TColor Color);
COLORREF ToColorRef(TColor Color);

// A window's own paint: the dc BeginPaint gives, to Paint, then EndPaint.
LRESULT PaintWindow(HWND Window, const std::function<void(HDC)>& Paint);

// The window procedure of a class of our own: each window's messages go to
// its peer's Handle(Message, WParam, LParam), through the toolkit's Guarded,
// so no exception unwinds through the window system; those that come before
// the window has its peer, to the system's default.
template <class Peer>
LRESULT CALLBACK PeerProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

template <class Base>
class Win32Peer : public Base, public Win32Child {
 public:
  ~Win32Peer() override {
    if (FWindow != nullptr) DestroyWindow(FWindow);
  }

  TRect Bounds() const override;
  void SetBounds(const TRect& Value) override;
  bool Visible() const override { return IsWindowVisible(FWindow) != FALSE; }
  bool Focused() const override {
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == FWindow || IsChild(FWindow, focus));
  }
  void SetFocus() override { ::SetFocus(FWindow); }
  void* Native() const override { return FWindow; }
  // A window that shows text takes the font at the form's scale.
  void SetScaling(const TScaling& Value) override {
    FScaling = Value;
    if (FShowsText) SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  }

  HWND Window() const { return FWindow; }
  HFONT Font() const { return WindowFont(FStyles, FScaling); }

 protected:
  // Makes the control's window: a child of the parent peer's window.
  HWND Create(const wchar_t* Class, DWORD Style, DWORD ExStyle, TControlPeer& Parent,
              std::string_view Name, const TRect& Bounds, std::string_view Caption = {});

  HWND FWindow = nullptr;
  // Set by a peer whose window shows text, with its font's styles.
  bool FShowsText = false;
  TFont FStyles{};
  TScaling FScaling{};
};

#include "win32_control_peer_impl.h"

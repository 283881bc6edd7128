#pragma once
// The template members of Win32Peer and PeerProcedure (win32_control_peer.h).

#include "toolkit/application.h"
#include "win32_text.h"

template <class Peer>
LRESULT CALLBACK PeerProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* peer = dynamic_cast<Peer*>(Win32Child::FromHandle(Window));
  if (peer == nullptr) return DefWindowProcW(Window, Message, WParam, LParam);
  return Guarded([&] { return peer->Handle(Message, WParam, LParam); });
}

template <class Base>
TRect Win32Peer<Base>::Bounds() const {
  RECT r;
  GetWindowRect(FWindow, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(FWindow), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

template <class Base>
void Win32Peer<Base>::SetBounds(const TRect& Value) {
  SetWindowPos(FWindow, nullptr, Value.Left, Value.Top, Value.Width, Value.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Base>
HWND Win32Peer<Base>::Create(const wchar_t* Class, DWORD Style, DWORD ExStyle,
                             TControlPeer& Parent, std::string_view Name, const TRect& Bounds,
                             std::string_view Caption) {
  (void)Name;
  FWindow = CreateWindowExW(ExStyle, Class, WideFromUtf8(Caption).c_str(), WS_CHILD | WS_VISIBLE | Style,
                            Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height,
                            static_cast<HWND>(Parent.Native()), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  Attach(FWindow);
  return FWindow;
}

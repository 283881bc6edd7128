#include "win32_control_peer.h"

#include <map>

void Win32Child::Attach(HWND Window) { SetWindowObject(Window, this); }

Win32Child* Win32Child::FromHandle(HWND Window) { return WindowObjectAs<Win32Child>(Window); }

bool Win32Child::RouteNotification(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
  Win32Child* child = FromHandle(reinterpret_cast<HWND>(LParam));
  if (child == nullptr) return false;
  switch (Message) {
    case WM_COMMAND:
      child->Command(HIWORD(WParam));
      Result = 0;
      return true;
    case WM_HSCROLL:
      child->Scrolled();
      Result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (HBRUSH brush = child->ColorStatic(reinterpret_cast<HDC>(WParam))) {
        Result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
    default:
      return false;
  }
}

LRESULT PaintWindow(HWND Window, const std::function<void(HDC)>& Paint) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Window, &paint);
  Paint(dc);
  EndPaint(Window, &paint);
  return 0;
}

COLORREF ToColorRef(TColor Color) { return RGB(Color.Red, Color.Green, Color.Blue); }

HBRUSH SolidBrush(TColor Color) {
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF key = ToColorRef(Color);
  if (auto found = brushes.find(key); found != brushes.end()) return found->second;
  return brushes[key] = CreateSolidBrush(key);
}

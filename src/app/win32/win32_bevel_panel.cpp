#include "win32_bevel_panel.h"

#include "toolkit/form.h"

namespace {

constexpr wchar_t PanelClass[] = L"SurfaxoPanel";

// Light from the top left: a raised edge is light there and dark at the
// bottom right, a lowered one the other way round.
void DrawBevel(HDC dc, RECT r, TPanelBevel Bevel) {
  const COLORREF light = RGB(255, 255, 255);
  const COLORREF shadow = RGB(128, 128, 128);
  const HPEN topLeft = CreatePen(PS_SOLID, 1, Bevel == bvRaised ? light : shadow);
  const HPEN bottomRight = CreatePen(PS_SOLID, 1, Bevel == bvRaised ? shadow : light);
  const HGDIOBJ old = SelectObject(dc, topLeft);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right, r.top);
  SelectObject(dc, bottomRight);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.right - 1, r.top - 1);
  SelectObject(dc, old);
  DeleteObject(topLeft);
  DeleteObject(bottomRight);
}

}  // namespace

Win32BevelPanel::Win32BevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props)
    : FControl(Control) {
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = &Win32BevelPanel::Procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = PanelClass;
    return RegisterClassExW(&c) != 0;
  }();
  (void)registered;
  Create(PanelClass, 0, WS_EX_CONTROLPARENT, Parent, Props.Name, Props.Bounds);
}

void Win32BevelPanel::Paint(HDC dc) {
  RECT r;
  GetClientRect(FWindow, &r);
  if (FControl.BevelOuter() != bvNone) {
    DrawBevel(dc, r, FControl.BevelOuter());
    InflateRect(&r, -1, -1);
  }
  if (FControl.BevelInner() != bvNone) DrawBevel(dc, r, FControl.BevelInner());
}

LRESULT CALLBACK Win32BevelPanel::Procedure(HWND Window, UINT Message, WPARAM WParam,
                                            LPARAM LParam) {
  auto* panel = dynamic_cast<Win32BevelPanel*>(FromHandle(Window));
  if (panel == nullptr) return DefWindowProcW(Window, Message, WParam, LParam);
  return GuardedProc([&]() -> LRESULT {
    LRESULT result = 0;
    if (RouteNotification(Message, WParam, LParam, result)) return result;
    switch (Message) {
      case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Window, &r);
        FillRect(reinterpret_cast<HDC>(WParam), &r,
                 SolidBrush(panel->FControl.Owner()->Props().Color));
        return 1;
      }
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window, &paint);
        panel->Paint(dc);
        EndPaint(Window, &paint);
        return 0;
      }
      default:
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
  });
}

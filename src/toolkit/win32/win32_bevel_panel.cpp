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
  RegisterWindowClass(PanelClass, &PeerProcedure<Win32BevelPanel>);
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

LRESULT Win32BevelPanel::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  LRESULT result = 0;
  // The labels and pictures on the panel tell it, not the form, of their needs.
  if (RouteNotification(Message, WParam, LParam, result)) return result;
  switch (Message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(FWindow, &r);
      FillRect(reinterpret_cast<HDC>(WParam), &r, SolidBrush(FControl.Owner()->Props().Color));
      return 1;
    }
    case WM_PAINT:
      return PaintWindow(FWindow, [this](HDC dc) { Paint(dc); });
    default:
      return DefWindowProcW(FWindow, Message, WParam, LParam);
  }
}

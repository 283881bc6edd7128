#include "win32_bevel_panel.h"

#include "toolkit/form.h"

namespace {

constexpr wchar_t PanelClass[] = L"SurfaxoPanel";

// Lines with a GDI pen, both ends drawn: LineTo leaves out its end point,
// so each line goes one pixel further.
class Win32Canvas : public TCanvas {
 public:
  explicit Win32Canvas(HDC Dc) : FDc(Dc), FOld(GetCurrentObject(Dc, OBJ_PEN)) {}
  ~Win32Canvas() override {
    SelectObject(FDc, FOld);
    if (FPen != nullptr) DeleteObject(FPen);
  }
  void SetPenColor(TColor Color) override {
    const HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(Color));
    SelectObject(FDc, pen);
    if (FPen != nullptr) DeleteObject(FPen);
    FPen = pen;
  }
  void Line(TPoint From, TPoint To) override {
    const int dx = To.X > From.X ? 1 : To.X < From.X ? -1 : 0;
    const int dy = To.Y > From.Y ? 1 : To.Y < From.Y ? -1 : 0;
    MoveToEx(FDc, From.X, From.Y, nullptr);
    LineTo(FDc, To.X + dx, To.Y + dy);
  }

 private:
  HDC FDc;
  HGDIOBJ FOld;
  HPEN FPen = nullptr;
};

}  // namespace

Win32BevelPanel::Win32BevelPanel(TPanel& Control, TControlPeer& Parent, const TPanelProps& Props)
    : FControl(Control) {
  RegisterWindowClass(PanelClass, &PeerProcedure<Win32BevelPanel>);
  Create(PanelClass, 0, WS_EX_CONTROLPARENT, Parent, Props.Name, Props.Bounds);
}

void Win32BevelPanel::Paint(HDC dc) {
  RECT r;
  GetClientRect(FWindow, &r);
  Win32Canvas canvas(dc);
  FControl.PaintBevels(canvas, {0, 0, r.right, r.bottom});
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

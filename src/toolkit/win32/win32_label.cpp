/*
 * Shows a label's text in a STATIC window and measures text in its font. Whether the label is
 * opaque is settled once, in the constructor, and then decides the window style, the repaint after
 * a text change and the brush handed out for painting.
 */
#include "win32_label.h"

#include "toolkit/form.h"

Win32Label::Win32Label(TLabel& Control, TControlPeer& Parent, const TLabelProps& Props)
    : FControl(Control),
      FOpaque(Control.Owner() != nullptr && Control.Owner()->Props().ControlsFillBackground) {
  FShowsText = true;
  FStyles = Props.Font;
  const DWORD wrap = Props.WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
  Create(L"STATIC", wrap | SS_NOPREFIX, FOpaque ? 0 : WS_EX_TRANSPARENT, Parent, Props.Name,
         Props.Bounds, Props.Caption);
}

std::string Win32Label::Text() const { return WindowText(FWindow); }

void Win32Label::SetText(std::string_view Value) {
  SetWindowTextW(FWindow, WideFromUtf8(Value).c_str());
  // A transparent label does not erase what it showed before.
  if (!FOpaque) {
    RECT r;
    GetWindowRect(FWindow, &r);
    // Both corners go from screen to parent client coordinates, which InvalidateRect expects.
    MapWindowPoints(HWND_DESKTOP, GetParent(FWindow), reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(GetParent(FWindow), &r, TRUE);
  }
}

TSize Win32Label::TextExtent(std::string_view Value) const {
  const HDC dc = GetDC(FWindow);
  const HGDIOBJ old = SelectObject(dc, Font());
  const std::wstring text = WideFromUtf8(Value);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(FWindow, dc);
  // The height is the font's line height, so an empty text still measures one line.
  return {size.cx, metrics.tmHeight};
}

HBRUSH Win32Label::ColorStatic(HDC dc) {
  SetTextColor(dc, FStyles.Color.Default ? GetSysColor(COLOR_WINDOWTEXT) : ToColorRef(FStyles.Color));
  if (!FOpaque) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  // FOpaque is true only when there was an owner at construction.
  const TColor back = FControl.Owner()->Props().Color;
  SetBkColor(dc, ToColorRef(back));
  return SolidBrush(back);
}

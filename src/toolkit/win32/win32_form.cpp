/*
 * Runs a top-level window hidden from its creation until it is shown. Messages reach Handle, which
 * offers them to the controls' peers first, then acts on a few itself and leaves the rest to the
 * system. ShowModal blocks in a nested message loop until EndModal sets the flag they share, so a
 * handler run by that loop is what lets it return.
 */
#include "win32_form.h"

#include "win32_application.h"
#include "win32_dpi.h"

namespace {

constexpr wchar_t FormClass[] = L"SurfaxoForm";

}  // namespace

Win32Form::Win32Form(TForm& Form, const TFormProps& Props) : FForm(Form), FProps(Props) {
  RegisterWindowClass(FormClass, &PeerProcedure<Win32Form>);
  FWindow = CreateWindowExW(WS_EX_CONTROLPARENT, FormClass, WideFromUtf8(Props.Caption).c_str(),
                            WS_POPUP | WS_CLIPCHILDREN, 0, 0, Props.ClientWidth, Props.ClientHeight,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Messages sent during CreateWindowExW find no peer and get the system's default; only from here
  // on does Handle see them.
  Attach(FWindow);
  FShowsText = true;
}

std::string Win32Form::Text() const { return WindowText(FWindow); }

int Win32Form::Dpi() const { return static_cast<int>(WindowDpi(FWindow)); }

Win32Form* Win32Form::Of(HWND Window) {
  const HWND root = Window != nullptr ? GetAncestor(Window, GA_ROOT) : nullptr;
  if (root == nullptr) return nullptr;
  wchar_t name[32] = {};
  GetClassNameW(root, name, 32);
  // The dynamic_cast is reached only for a root of our own class. A name cut to the 32-character
  // buffer cannot equal the 11-character FormClass.
  if (std::wstring_view(name) != FormClass) return nullptr;
  return dynamic_cast<Win32Form*>(FromHandle(root));
}

TRect Win32Form::ScreenRect() const {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Form::Show() {
  ShowWindow(FWindow, SW_SHOW);
  SetForegroundWindow(FWindow);
  UpdateWindow(FWindow);
  FForm.Shown();
}

namespace {

// EnumThreadWindows' callback: adds each window to the list. A named
// CALLBACK function, since a lambda would have the compiler's own calling
// convention, which on 32-bit Windows is not the system's.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

void Win32Form::ShowModal() {
  // Every other form takes no input while this one is shown.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&disabled));
  // Windows already disabled are left out, so they stay disabled afterwards. If form A disabled
  // the main form and then opens B, B's list holds A but not the main form, which waits for A to
  // end.
  std::erase_if(disabled, [this](HWND w) { return w == FWindow || !IsWindowEnabled(w) || !IsWindowVisible(w); });
  for (HWND w : disabled) EnableWindow(w, FALSE);

  FModal = true;
  // Cleared before Show, since Show calls the form's Shown: an EndModal made there must not be
  // wiped out.
  FModalDone = false;
  Show();
  Win32Application::RunUntil([this] { return FModalDone; });
  FModal = false;

  // Enabled before this window hides; otherwise the system would find no enabled window of ours to
  // activate and could bring another program forward.
  for (HWND w : disabled) EnableWindow(w, TRUE);
  ShowWindow(FWindow, SW_HIDE);
  if (!disabled.empty()) SetActiveWindow(disabled.front());
}

void Win32Form::EndModal() {
  FModalDone = true;
  // While modal, hiding is left to ShowModal, which must enable the other windows first.
  if (!FModal) ShowWindow(FWindow, SW_HIDE);
}

void Win32Form::Close() { ShowWindow(FWindow, SW_HIDE); }

void Win32Form::SetTabOrder(std::span<TControl* const> Controls) {
  for (TControl* control : Controls) {
    const HWND window = static_cast<HWND>(control->Peer().Native());
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_TABSTOP);
  }
}

LRESULT Win32Form::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  LRESULT result = 0;
  if (Win32Child::RouteNotification(Message, WParam, LParam, result)) return result;
  switch (Message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(FWindow, &r);
      FillRect(reinterpret_cast<HDC>(WParam), &r, SolidBrush(FProps.Color));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(FWindow, &paint);
      // The update region is validated before the form draws, so an Invalidate made during Paint
      // stays pending and brings another WM_PAINT.
      EndPaint(FWindow, &paint);
      FForm.Paint();
      return 0;
    }
    case WM_SETCURSOR:
      if (Win32Application::Busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        // Controls pass this message to their parent first, so TRUE here keeps the wait cursor
        // over them too.
        return TRUE;
      }
      break;
    case WM_CLOSE:
      FForm.Close();
      // The system's default would destroy the window, which the peer still owns.
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another density: the system's rectangle for
      // the window there, then every control scaled for it.
      const RECT& suggested = *reinterpret_cast<const RECT*>(LParam);
      SetWindowPos(FWindow, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      FForm.ChangeScale(HIWORD(WParam));
      return 0;
    }
    case WM_PALETTECHANGED:
    case WM_QUERYNEWPALETTE: {
      // Palette messages reach top-level windows only: the GL panel among
      // the controls takes them on.
      LRESULT realized = FALSE;
      for (HWND child = GetWindow(FWindow, GW_CHILD); child != nullptr;
           child = GetWindow(child, GW_HWNDNEXT))
        if (SendMessageW(child, Message, WParam, LParam) != 0) realized = TRUE;
      return realized;
    }
    default:
      break;
  }
  return DefWindowProcW(FWindow, Message, WParam, LParam);
}

#include "win32_application.h"

#include <windows.h>

#include <commctrl.h>

#include "toolkit/form.h"
#include "win32_form.h"
#include "win32_text.h"

namespace {

bool HourGlass = false;
int ExitCode = 0;
bool Quitting = false;

// Keys the form handles, from whichever control has the focus. Returns true
// when the message was used up.
bool FormKey(const MSG& Message) {
  Win32Form* form = Win32Form::Of(Message.hwnd);
  if (form == nullptr || !IsWindowEnabled(form->Window())) return false;
  if (Message.message == WM_KEYDOWN) {
    switch (Message.wParam) {
      case VK_RETURN:
      case VK_ESCAPE:
        if (form->Control().ListKeepsKeys()) return false;
        form->Control().KeyDown(Message.wParam == VK_RETURN ? TKey::Enter : TKey::Escape);
        return true;
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) < 0) return false;
        form->Control().SelectNext(GetKeyState(VK_SHIFT) < 0);
        return true;
      default:
        return false;
    }
  }
  if (Message.message == WM_SYSCHAR && form->Control().Accelerator(static_cast<char32_t>(Message.wParam)))
    return true;
  // Enter, Esc and Tab must not reach a control as characters (a beep).
  if (Message.message == WM_CHAR &&
      (Message.wParam == L'\r' || Message.wParam == 27 || Message.wParam == L'\t'))
    return !form->Control().ListKeepsKeys();
  return false;
}

}  // namespace

Win32Application::Win32Application() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

void Win32Application::RunUntil(const std::function<bool()>& done) {
  MSG message;
  while (!Quitting && !(done && done())) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      Quitting = true;
      ExitCode = static_cast<int>(message.wParam);
      break;
    }
    if (got < 0) break;
    if (FormKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Application::Terminate() { PostQuitMessage(0); }

int Win32Application::Run() {
  RunUntil({});
  return ExitCode;
}

bool Win32Application::Busy() { return HourGlass; }

void Win32Application::SetCursor(TCursor Value) {
  HourGlass = Value == crHourGlass;
  ::SetCursor(LoadCursorW(nullptr, HourGlass ? IDC_WAIT : IDC_ARROW));
}

void Win32Application::ErrorBox(const std::string& Title, const std::string& Message) {
  const HWND owner = GetActiveWindow();
  MessageBoxW(owner, WideFromUtf8(Message).c_str(), WideFromUtf8(Title).c_str(), MB_OK | MB_ICONERROR);
  // The window it was over takes the keyboard again, with or without a
  // window manager to hand it back.
  if (owner != nullptr) SetForegroundWindow(owner);
}

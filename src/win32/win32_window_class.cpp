/*
 * Registers window classes for the program's module and keeps an object pointer in a window's user
 * data.
 */
#include "win32_window_class.h"

bool RegisterWindowClass(const wchar_t* Name, WNDPROC Procedure, UINT Style) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A class already registered under this name keeps its first procedure and style; the new
  // arguments are then ignored.
  if (GetClassInfoExW(instance, Name, &windowClass)) return true;
  windowClass.style = Style;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = Name;
  // A registration that got in between counts as success.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void SetWindowObject(HWND Window, void* Object) {
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Object));
}

void* WindowObject(HWND Window) {
  return Window == nullptr ? nullptr : reinterpret_cast<void*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

#pragma once
// Windows only: a window class of the program's own, registered once per
// name, and the object each window of such a class stands for.

#include <windows.h>

// Registers the class Name, with Procedure, Style (CS_OWNDC, say) and the
// arrow cursor, unless it is there already. Whether it is there now.
bool RegisterWindowClass(const wchar_t* Name, WNDPROC Procedure, UINT Style = 0);

// The object behind a window, kept in the window's user data; null for a
// window that has none (or has none any more).
void SetWindowObject(HWND Window, void* Object);
void* WindowObject(HWND Window);

// The object behind a window as the type it was set as.
template <class T>
T* WindowObjectAs(HWND Window) {
  return static_cast<T*>(WindowObject(Window));
}

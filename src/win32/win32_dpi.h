#pragma once
// Windows only: the dots per inch a window is shown at.

#include <windows.h>

// The window's own where the system keeps one per window (Windows 10 1607
// and later, for a program that says it scales per screen), else the
// system's: earlier systems scale every window alike.
UINT WindowDpi(HWND Window);

#pragma once
// The toolkit in memory: peers that keep every property as plain data and
// report changes the way a window system does, with no display at all. The
// handler tests run the real forms on it, on Linux and on Windows alike; a
// test plays the user by calling the controls' reports (Click, UserInput,
// CheckedByUser …) and the window system by calling the ones below.

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/widget_set.h"

class TComboBox;

// A text is 6 pixels a byte wide and 13 high, in every font at the design
// density; at another, both scaled.
inline constexpr int MemoryCharWidth = 6;
inline constexpr int MemoryLineHeight = 13;

// What the window system did, for the tests to read.
struct TMemoryScreen {
  TCursor Cursor = crDefault;
  int CursorChanges = 0;
  std::vector<std::string> ErrorBoxes;  // "Title: Message", when no reporter replaced the box
  int ModalShows = 0;                   // forms shown modally (returning at once, still shown)
  int Invalidations = 0;                // paints asked of any form
  int Dpi = DesignDpi;                  // the screen's density, for forms made from now on
  TRect Area{0, 0, 1280, 1024};         // the screen's rectangle, which forms centre in
  int Terminations = 0;                 // message loops ended: the main window closed
};
extern TMemoryScreen MemoryScreen;

// Fires every platform timer whose delay is armed, as if that delay passed.
// Returns how many fired.
int FireMemoryTimers();
// Whether any platform timer is armed, and with what delay.
bool MemoryTimerArmed(std::chrono::milliseconds* Delay = nullptr);
// Opens a combo box's drop-down list, as F4 or the arrow button does.
void OpenMemoryList(TComboBox& Box);

#pragma once
// The seam between the web toolkit's peers and the page: the calls into the
// page script (toolkit_bridge.js implements them over script/), and the
// reports it makes back, each to the peer that made the element. Elements
// are known by the ids the page hands out; 0 is none. Texts are UTF-8.

#include <cstdint>
#include <string>

#include "graphics.h"

// What the page reports to a peer; the page script's PageEvent is written
// from this (cmake/page_enums.py), as are PageKind and ComboInput.
enum class TPageEvent : std::uint8_t {
  Click,        // a button was pressed
  Checked,      // a check box took state A
  Position,     // a track bar's thumb went to A
  Combo,        // a combo box: input A (a TComboInput), from item B to item C
  Key,          // Enter (A = 0) or Esc (A = 1) on a form
  Tab,          // Tab (A = 0) or Shift+Tab (A = 1) on a form
  Accelerator,  // Alt and the letter A on a form
  Paint,        // a form must be painted
  Exposed,      // a GL canvas shows again what it lost
  Resized,      // a GL canvas has a new pixel ratio
  Typed,        // the user changed a combo box's text
};

// The kinds of element a control is made as; the page's class for each is
// its name in lower case, words joined by hyphens (GLCanvas: gl-canvas).
enum class TPageKind : std::uint8_t { Label, Button, CheckBox, ComboBox, TrackBar, Panel, Image, GLCanvas };

// What every peer is to the page: the element it made, and where the
// page's reports arrive.
class WebPeerLink {
 public:
  virtual ~WebPeerLink() = default;
  virtual void PageEvent(TPageEvent Event, int A, int B, int C) = 0;
  int Id() const { return FId; }

 protected:
  int FId = 0;
};

// A colour as CSS writes it, or an empty text for the page's own choice.
std::string CssColor(TColor Color);

extern "C" {
int surfaxo_page_form(WebPeerLink* peer, const char* name, const char* caption, int width, int height,
                      const char* colour);
int surfaxo_page_control(WebPeerLink* peer, int parent, int kind, const char* name, int left, int top,
                         int width, int height);
void surfaxo_page_set_bounds(int id, int left, int top, int width, int height);
void surfaxo_page_bounds(int id, int* out);  // left, top, width, height
void surfaxo_page_set_text(int id, const char* text);
char* surfaxo_page_text(int id);  // made with malloc: the caller frees it
int surfaxo_page_text_width(int id, const char* text);
int surfaxo_page_line_height(int id);
void surfaxo_page_set_font(int id, int bold, int italic, int underline, const char* colour);
void surfaxo_page_set_word_wrap(int id);
void surfaxo_page_label_for(int id, const char* name);  // the control the label names
void surfaxo_page_set_status(int id);                   // its changes are read out
void surfaxo_page_set_default(int id);
void surfaxo_page_set_checked(int id, int checked);
void surfaxo_page_track(int id, int min, int max, int position, int page, int frequency, int selStart,
                        int selEnd, const char* background, const char* text);
void surfaxo_page_set_position(int id, int position);
void surfaxo_page_add_item(int id, const char* text);
void surfaxo_page_set_item_index(int id, int index);
int surfaxo_page_list_open(int id);
void surfaxo_page_close_list(int id);
void surfaxo_page_bitmap(int id, const std::uint8_t* rgba, int width, int height);
void surfaxo_page_drawing(int id, const char* svg);
void surfaxo_page_bevel_line(int id, int x1, int y1, int x2, int y2, const char* colour);
int surfaxo_page_visible(int id);
int surfaxo_page_on_screen(int id);  // visible, and the page not hidden
int surfaxo_page_focused(int id);
void surfaxo_page_focus(int id);
void surfaxo_page_tab_order(int form, const int* ids, int count);
void surfaxo_page_show(int id, int modal);
void surfaxo_page_hide(int id);
void surfaxo_page_end();  // the program is over
void surfaxo_page_invalidate(int id);
void surfaxo_page_destroy(int id);
double surfaxo_page_pixel_ratio();
void surfaxo_page_cursor(int busy);
void surfaxo_page_error_box(const char* title, const char* message);
// Calls surfaxo_page_deferred(application) after the next frame, or before
// the next report that is not a paint.
void surfaxo_page_after_first_frame(void* application);
int surfaxo_page_timer_start(void* timer, int delay);
void surfaxo_page_timer_stop(int handle);
}

#pragma once
// How a form is described: one constant per form, read by every toolkit
// implementation. Each control's entry holds what the form sets of it; a
// field left out keeps the control's default. Bounds are pixels in the
// window's units, from the parent's top left corner. A control whose
// TabOrder is NoTab is not reached with Tab.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "glpanel.h"
#include "graphics.h"

inline constexpr int NoTab = -1;

// Modal results: a form closed with OK, and one closed without a result
// (Close, or the window system's own close).
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

enum TAlignment : std::uint8_t { taLeftJustify, taTopLeft };
enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised };

struct TFormProps {
  std::string_view Name{};
  std::string_view Caption{};  // the window title
  int ClientWidth = 0;
  int ClientHeight = 0;
  TColor Color = clDefault;
  // The form's own paint draws over its whole area (a scene): each control
  // then fills its own rectangle before it paints, so that a control that
  // repaints itself leaves the form's drawing alone.
  bool ControlsFillBackground = false;
};

struct TLabelProps {
  std::string_view Name{};
  std::string_view Parent{};  // empty: the form
  TRect Bounds{};
  std::string_view Caption{};
  TFont Font{};
  bool AutoSize = true;  // width of the caption, height of a line
  bool WordWrap = false;
  // The control whose caption this label is: assistive technology names that
  // control by the label's text.
  std::string_view FocusControl{};
  // The label is a status line: assistive technology reads out its changes.
  bool Status = false;
};

struct TButtonProps {
  std::string_view Name{};
  TRect Bounds{};
  std::string_view Caption{};  // & marks the accelerator
  int TabOrder = NoTab;
  bool Default = false;  // pressed by Enter when no other button has the focus
  bool Cancel = false;   // pressed by Esc
  int ModalResult = 0;   // non-zero: a click ends the form's modal showing with it
};

struct TCheckBoxProps {
  std::string_view Name{};
  TRect Bounds{};
  std::string_view Caption{};
  TFont Font{};
  int TabOrder = NoTab;
  bool Checked = false;
};

struct TComboBoxProps {
  std::string_view Name{};
  TRect Bounds{};
  std::span<const std::string_view> Items{};
  int TabOrder = NoTab;
};

struct TTrackBarProps {
  std::string_view Name{};
  TRect Bounds{};
  int Min = 0;
  int Max = 10;
  int Position = 0;
  int PageSize = 2;
  int Frequency = 1;  // a tick mark every this many positions
  int SelStart = 0;
  int SelEnd = 0;
  TColor Color = clDefault;
  TColor FontColor = clDefault;
  int TabOrder = NoTab;
};

struct TPanelProps {
  std::string_view Name{};
  TRect Bounds{};
  TPanelBevel BevelOuter = bvRaised;
  TPanelBevel BevelInner = bvNone;
};

struct TImageProps {
  std::string_view Name{};
  std::string_view Parent{};
  TRect Bounds{};
  TPicture (*Picture)() = nullptr;  // makes the picture it shows
};

struct TTimerProps {
  std::string_view Name{};
  std::uint32_t Interval = 1000;  // milliseconds
  bool Enabled = true;
};

struct TGLPanelProps {
  std::string_view Name{};
  TRect Bounds{};
  TPFDFlags GLFlags = TGLPanel::DefaultGLFlags;
  int TabOrder = NoTab;
};

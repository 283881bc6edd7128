#pragma once
// TScaling: how a form made at 96 dots per inch is shown on a screen of
// another density, as a form designer scales it: every bound of the
// description and every font height times Dpi/96, each rounded (halves away
// from zero, as the system's MulDiv) once from the described value. A form
// that moves between screens is scaled from its description again, never
// from what it showed, so no rounding adds up. The toolkit's implementations
// apply it: Win32 to its windows and fonts; Qt scales by itself and stays at
// the design density.

#include "form_description.h"
#include "graphics.h"

inline constexpr int DesignDpi = 96;

struct TScaling {
  int Dpi = DesignDpi;

  int Scale(int Value) const;
  TRect Scale(const TRect& Value) const;
  // A description with its bounds scaled, the rest as described.
  template <class TProps>
  TProps Scaled(const TProps& Props) const {
    TProps scaled = Props;
    scaled.Bounds = Scale(Props.Bounds);
    return scaled;
  }
  friend constexpr bool operator==(const TScaling&, const TScaling&) = default;
};

#pragma once
// The font every window and control uses: "MS Sans Serif", 11 pixels high
// at the design density (8 points at 96 pixels per inch), its height scaled
// with the form; every Windows has it. One GDI font for each set of styles
// and height, kept for the program's life.

#include <windows.h>

#include "toolkit/graphics.h"
#include "toolkit/scaling.h"

inline constexpr int WindowFontHeight = 11;

HFONT WindowFont(const TFont& Styles = {}, const TScaling& Scaling = {});

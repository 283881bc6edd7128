#pragma once
// The font every window and control uses: "MS Sans Serif", 11 pixels high
// (8 points at 96 pixels per inch), which every Windows has; one GDI font
// for each set of styles, kept for the program's life.

#include <windows.h>

#include "toolkit/graphics.h"

HFONT WindowFont(const TFont& Styles = {});

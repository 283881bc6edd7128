#pragma once
// The font every window and control uses: a sans serif 11 pixels high, the
// size the layouts were made for. DejaVu Sans Condensed (Debian's
// fonts-dejavu-extra) comes nearest to the widths the layouts assume and
// has their 13-pixel line height, so the captions fit their controls.

#include <QFont>

inline constexpr const char* WindowFontFamily = "DejaVu Sans Condensed";
inline constexpr int WindowFontPixelSize = 11;

QFont WindowFont();

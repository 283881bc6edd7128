#pragma once
// The about box's two pictures.

#include <string_view>

#include "toolkit/graphics.h"

// The 80 x 60, 24-bit background picture: a pale ripple that keeps black
// text on it legible.
TBitmap ProgramIconBitmap();

// The vector drawing shown in the 105 x 89 image (SVG).
std::string_view AboutDrawing();

// The two as the about box's images show them.
inline TPicture ProgramIconPicture() { return {.Bitmap = ProgramIconBitmap()}; }
TPicture AboutDrawingPicture();

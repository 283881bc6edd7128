#pragma once
// The about box's two pictures.

#include <QByteArray>
#include <QImage>

// The 80 x 60, 24-bit background picture: a pale ripple that keeps black
// text on it legible.
QImage ProgramIconBitmap();

// The vector drawing shown in the 105 x 89 image (SVG).
QByteArray AboutDrawing();

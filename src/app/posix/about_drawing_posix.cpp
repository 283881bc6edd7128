// The about box's drawing where the toolkit draws SVG (Qt, and the toolkit
// in memory beside it).
#include "about_pictures.h"

TPicture AboutDrawingPicture() { return {.Drawing = AboutDrawing()}; }

// The about box's drawing where the toolkit draws SVG (Qt, the page in a
// browser, and the toolkit in memory beside them).
#include "about_pictures.h"

TPicture AboutDrawingPicture() { return {.Drawing = AboutDrawing()}; }

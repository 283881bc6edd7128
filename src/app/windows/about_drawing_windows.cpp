// The about box's drawing on Windows, whose GDI draws no SVG: the drawing
// rasterized when the program was built, at the size the box shows it, with
// its opacity.
#include <iterator>
#include <utility>

#include "about_drawing_raster.h"
#include "about_pictures.h"

TPicture AboutDrawingPicture() {
  TBitmap raster{AboutDrawingRasterWidth, AboutDrawingRasterHeight,
                 {std::begin(AboutDrawingRasterPixels), std::end(AboutDrawingRasterPixels)}, true};
  return {.Bitmap = std::move(raster)};
}

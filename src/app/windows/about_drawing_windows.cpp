// The about box's drawing on Windows, whose GDI draws no SVG: the drawing
// rasterized when the program was built, with its opacity, at the size the
// box shows it and at the sizes it has on denser screens.
#include <iterator>
#include <utility>

#include "about_drawing_raster_120.h"
#include "about_drawing_raster_144.h"
#include "about_drawing_raster_192.h"
#include "about_drawing_raster_96.h"
#include "about_pictures.h"

namespace {

template <std::size_t N>
TBitmap Raster(int Width, int Height, const std::uint8_t (&Pixels)[N]) {
  return {Width, Height, {std::begin(Pixels), std::end(Pixels)}, true};
}

}  // namespace

TPicture AboutDrawingPicture() {
  TPicture picture{.Bitmap = Raster(AboutDrawingRaster96Width, AboutDrawingRaster96Height,
                                    AboutDrawingRaster96Pixels)};
  picture.Denser.push_back(Raster(AboutDrawingRaster120Width, AboutDrawingRaster120Height,
                                  AboutDrawingRaster120Pixels));
  picture.Denser.push_back(Raster(AboutDrawingRaster144Width, AboutDrawingRaster144Height,
                                  AboutDrawingRaster144Pixels));
  picture.Denser.push_back(Raster(AboutDrawingRaster192Width, AboutDrawingRaster192Height,
                                  AboutDrawingRaster192Pixels));
  return picture;
}

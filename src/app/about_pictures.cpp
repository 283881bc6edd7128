#include "about_pictures.h"

#include <cmath>
#include <cstdint>

#include "about_drawing_svg.h"

namespace {

constexpr int IconWidth = 80;
constexpr int IconHeight = 60;

struct TRgb {
  double Red, Green, Blue;
};

// Mixes a toward b by t in [0, 1], per channel, rounded to whole levels.
TRgb Mix(TRgb a, TRgb b, double t) {
  auto channel = [t](double x, double y) { return static_cast<double>(std::lround(x + (y - x) * t)); };
  return {channel(a.Red, b.Red), channel(a.Green, b.Green), channel(a.Blue, b.Blue)};
}

}  // namespace

TBitmap ProgramIconBitmap() {
  TBitmap image{IconWidth, IconHeight, {}};
  image.Pixels.reserve(IconWidth * IconHeight * 3);
  const TRgb top{255, 255, 214};
  const TRgb bottom{255, 232, 184};
  const TRgb crest{236, 222, 255};
  for (int y = 0; y < IconHeight; ++y) {
    const double v = static_cast<double>(y) / (IconHeight - 1);
    for (int x = 0; x < IconWidth; ++x) {
      // Rings of sin(r^2) around a point right of centre, faded toward the
      // edges so the picture stays calm under the texts.
      const double dx = (x - 52.0) / 18.0;
      const double dy = (y - 30.0) / 14.0;
      const double r2 = dx * dx + dy * dy;
      const double ripple = 0.5 + 0.5 * std::sin(3.0 * r2);
      const double fade = std::exp(-r2 / 6.0);
      const TRgb pixel = Mix(Mix(top, bottom, v), crest, 0.8 * ripple * fade);
      for (double channel : {pixel.Red, pixel.Green, pixel.Blue})
        image.Pixels.push_back(static_cast<std::uint8_t>(channel));
    }
  }
  return image;
}

std::string_view AboutDrawing() { return AboutDrawingSvg; }

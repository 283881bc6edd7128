#include "drawn_points.h"

#include <cmath>

#include "extended.h"
#include "fpu_control.h"

std::uint8_t ColourByte(float component) {
  // The comparisons are written so that NaN fails both and lands on 0.
  if (!(component > 0.0f)) return 0;
  if (!(component < 1.0f)) return 255;
  return static_cast<std::uint8_t>(std::lround(static_cast<double>(component) * 255.0));
}

std::vector<DrawnPoint> DrawnPoints(const SurfaceSampler& s) {
  std::vector<DrawnPoint> drawn;
  if (s.PointCount > 1) drawn.reserve(static_cast<std::size_t>(s.PointCount - 1));
  // The colour's sum X + 0.5 is made in extended precision, as in a frame.
  FpuControlScope fpu;
  for (std::int32_t i = 1; i < s.PointCount; ++i) {
    const Extended x = s.PointX[i].ToExtended();
    const Extended y = s.PointY[i].ToExtended();
    const Extended z = s.PointZ[i].ToExtended();
    const PointColor colour = ScenePointColor(x, y, z);
    drawn.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                     {ColourByte(colour.Red), ColourByte(colour.Green), ColourByte(colour.Blue)}});
  }
  return drawn;
}

#include "drawn_points.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "extended.h"
#include "fpu_control.h"

std::uint8_t ColourByte(float component) {
  // The comparisons are written so that NaN fails both and lands on 0.
  if (!(component > 0.0f)) return 0;
  if (!(component < 1.0f)) return 255;
  return static_cast<std::uint8_t>(std::lround(static_cast<double>(component) * 255.0));
}

std::vector<DrawnPoint> DrawnPoints(const SurfaceSampler& s, const PointMarks* marks) {
  std::vector<DrawnPoint> drawn;
  if (s.PointCount > 1) drawn.reserve(static_cast<std::size_t>(s.PointCount - 1));
  // The colour's sum X + 0.5 is made in extended precision, as in a frame.
  FpuControlScope fpu;
  for (std::int32_t i = 1; i < s.PointCount; ++i) {
    const Extended x = s.PointX[i].ToExtended();
    const Extended y = s.PointY[i].ToExtended();
    const Extended z = s.PointZ[i].ToExtended();
    const PointColor colour = ScenePointColor(x, y, z);
    const RgbBytes bytes = marks != nullptr && marks->IsMarked(i)
                               ? marks->Colour
                               : RgbBytes{ColourByte(colour.Red), ColourByte(colour.Green),
                                          ColourByte(colour.Blue)};
    drawn.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), bytes});
  }
  return drawn;
}

RgbBytes UnusedColour(const std::vector<DrawnPoint>& drawn, const std::vector<bool>& marked) {
  std::set<RgbBytes> used;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (i >= marked.size() || !marked[i]) used.insert(drawn[i].Colour);
  }
  // Of the cube's corners, the one farthest from every colour in use and from
  // the background, so that the marks stand out; should all be taken (they
  // cannot be, with MaxPoints points, but the store could grow), any free one.
  std::vector<RgbBytes> taken(used.begin(), used.end());
  taken.push_back({ColourByte(SceneBackground[0]), ColourByte(SceneBackground[1]),
                   ColourByte(SceneBackground[2])});
  const auto distance = [](const RgbBytes& a, const RgbBytes& b) {
    int sum = 0;
    for (int k = 0; k < 3; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
    return sum;
  };
  RgbBytes best{};
  int bestDistance = 0;
  for (int corner = 7; corner >= 0; --corner) {  // white first
    const RgbBytes c = {static_cast<std::uint8_t>(corner & 4 ? 255 : 0),
                        static_cast<std::uint8_t>(corner & 2 ? 255 : 0),
                        static_cast<std::uint8_t>(corner & 1 ? 255 : 0)};
    int nearest = 3 * 255 * 255 + 1;
    for (const RgbBytes& t : taken) nearest = std::min(nearest, distance(c, t));
    if (nearest > bestDistance) {
      best = c;
      bestDistance = nearest;
    }
  }
  if (bestDistance > 0) return best;
  for (std::uint32_t v = 0xFFFFFF;; --v) {
    const RgbBytes c = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v)};
    if (!used.contains(c)) return c;
  }
}

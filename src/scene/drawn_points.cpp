#include "drawn_points.h"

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
  // White, yellow, cyan, magenta, green, then every colour in turn: at most
  // MaxPoints colours are taken, so one is always free.
  static constexpr RgbBytes Preferred[] = {
      {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {0, 255, 0}};
  for (const RgbBytes& c : Preferred) {
    if (!used.contains(c)) return c;
  }
  for (std::uint32_t v = 0xFFFFFF;; --v) {
    const RgbBytes c = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v)};
    if (!used.contains(c)) return c;
  }
}

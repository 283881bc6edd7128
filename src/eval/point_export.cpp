#include "point_export.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "extended.h"
#include "fpu_control.h"
#include "scene_renderer.h"

namespace {

std::string Real48Hex(const Real48& r) {
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", r.Bytes[0], r.Bytes[1],
                r.Bytes[2], r.Bytes[3], r.Bytes[4], r.Bytes[5]);
  return text;
}

}  // namespace

void WriteGridCsv(const SurfaceSampler& s, std::ostream& out) {
  out << "index,x,y,z,x_real48,y_real48,z_real48\n";
  char row[256];
  for (std::int32_t i = 1; i < s.PointCount; ++i) {
    const int n = std::snprintf(
        row, sizeof row, "%d,%.21Lg,%.21Lg,%.21Lg,%s,%s,%s\n", static_cast<int>(i),
        s.PointX[i].ToExtended(), s.PointY[i].ToExtended(), s.PointZ[i].ToExtended(),
        Real48Hex(s.PointX[i]).c_str(), Real48Hex(s.PointY[i]).c_str(),
        Real48Hex(s.PointZ[i]).c_str());
    out.write(row, n);
  }
}

std::uint8_t ColourByte(float component) {
  // The comparisons are written so that NaN fails both and lands on 0.
  if (!(component > 0.0f)) return 0;
  if (!(component < 1.0f)) return 255;
  return static_cast<std::uint8_t>(std::lround(static_cast<double>(component) * 255.0));
}

void WritePly(const SurfaceSampler& s, std::string_view expr, std::ostream& out) {
  std::string comment(expr);
  for (char& c : comment) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  const std::int32_t count = s.PointCount > 1 ? s.PointCount - 1 : 0;
  out << "ply\n"
         "format ascii 1.0\n"
         "comment surfaxo-eval: Z = " << comment << "\n"
         "element vertex " << count << "\n"
         "property float x\n"
         "property float y\n"
         "property float z\n"
         "property uchar red\n"
         "property uchar green\n"
         "property uchar blue\n"
         "end_header\n";
  char row[128];
  for (const DrawnPoint& p : DrawnPoints(s)) {
    // Nine significant digits read back as the same float.
    const int n = std::snprintf(row, sizeof row, "%.9g %.9g %.9g %u %u %u\n",
                                static_cast<double>(p.x), static_cast<double>(p.y),
                                static_cast<double>(p.z), static_cast<unsigned>(p.colour[0]),
                                static_cast<unsigned>(p.colour[1]),
                                static_cast<unsigned>(p.colour[2]));
    out.write(row, n);
  }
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

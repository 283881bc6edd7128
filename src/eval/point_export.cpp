#include "point_export.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "drawn_points.h"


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
                                static_cast<double>(p.X), static_cast<double>(p.Y),
                                static_cast<double>(p.Z), static_cast<unsigned>(p.Colour[0]),
                                static_cast<unsigned>(p.Colour[1]),
                                static_cast<unsigned>(p.Colour[2]));
    out.write(row, n);
  }
}

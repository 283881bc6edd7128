#include "point_export.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "decimal_printing.h"
#include "drawn_points.h"

namespace {

// Enough digits to read the exact value back: 21 for an Extended, 9 for a float.
constexpr int ExactDigits = 21;
constexpr int FloatDigits = 9;

std::string Real48Hex(const Real48& r) {
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", r.Bytes[0], r.Bytes[1],
                r.Bytes[2], r.Bytes[3], r.Bytes[4], r.Bytes[5]);
  return text;
}

// The true value's column: its exact digits, or why there is none.
std::string TrueColumn(const PointTruth& p) {
  switch (p.True.Status) {
    case TrueStatus::Value: return FormatExtended(p.True.Value, ExactDigits);
    case TrueStatus::Undefined: return "undefined";
    default: return "undecided";
  }
}

}  // namespace

void WriteGridCsv(const SurfaceSampler& s, std::ostream& out,
                  const std::vector<PointTruth>* truths) {
  out << "index,x,y,z,x_real48,y_real48,z_real48" << (truths ? ",true_z,ulps" : "") << '\n';
  std::string row;
  for (std::int32_t i = 1; i < s.PointCount; ++i) {
    row = std::to_string(i);
    for (const auto* point : {&s.PointX, &s.PointY, &s.PointZ})
      row += ',' + FormatExtended((*point)[i].ToExtended(), ExactDigits);
    for (const auto* point : {&s.PointX, &s.PointY, &s.PointZ}) row += ',' + Real48Hex((*point)[i]);
    if (truths != nullptr) {
      const PointTruth& p = (*truths)[static_cast<std::size_t>(i - 1)];
      row += ',' + TrueColumn(p) + ',' + p.Ulps;
    }
    row += '\n';
    out << row;
  }
}

void WritePly(const SurfaceSampler& s, std::string_view expr, std::ostream& out,
              const std::vector<PointTruth>* truths) {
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
      << (truths ? "property double true_z\nproperty double ulps\n" : "") << "end_header\n";
  std::string row;
  std::size_t index = 0;
  for (const DrawnPoint& p : DrawnPoints(s)) {
    // Nine significant digits read back as the same float; every float is
    // exact in Extended, so this is "%.9g" of the float.
    row.clear();
    for (const float coordinate : {p.X, p.Y, p.Z})
      row += FormatExtended(static_cast<Extended>(coordinate), FloatDigits) + ' ';
    row += std::to_string(p.Colour[0]) + ' ' + std::to_string(p.Colour[1]) + ' ' +
           std::to_string(p.Colour[2]);
    if (truths != nullptr) {
      const PointTruth& t = (*truths)[index];
      const bool value = t.True.Status == TrueStatus::Value;
      row += ' ' + (value ? FormatExtended(t.True.Value, ExactDigits) : std::string("nan")) + ' ' +
             (t.Ulps.empty() ? std::string("nan") : t.Ulps);
    }
    ++index;
    row += '\n';
    out << row;
  }
}

#include "html_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "share_page_css.h"
#include "share_page_html.h"
#include "share_page_js.h"
#include "view_transform_js.h"
#include "drawn_points.h"
#include "scene_renderer.h"

namespace {

// A float as the shortest text that reads back as the same float.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// A double as text that reads back as the same double: the page's matrices
// are the window's to the bit only from the very same numbers.
std::string DoubleText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The page's template with each {{name}} replaced by fields's value for
// name. A name the writer does not know is a fault in the template.
std::string FillTemplate(std::string_view text,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t at = 0;;) {
    const std::size_t open = text.find("{{", at);
    if (open == std::string_view::npos) return filled.append(text.substr(at));
    const std::size_t close = text.find("}}", open);
    const std::string_view name = text.substr(open + 2, close - open - 2);
    filled.append(text.substr(at, open - at));
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const auto& f) { return f.first == name; });
    if (close == std::string_view::npos || field == fields.end()) {
      throw std::logic_error("the page's template names an unknown field");
    }
    filled.append(field->second);
    at = close + 2;
  }
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      case ':': escaped += "&#58;"; break;
      default:
        escaped += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
  }
  return escaped;
}

std::string Base64(std::string_view bytes) {
  static constexpr char DigitChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? DigitChars[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

void WritePage(const SurfaceSampler& points, std::string_view expr, int width, int height,
               const ViewState& view, std::ostream& out, const PointMarks* marks) {
  // Positions as little-endian float32 triples, colours as byte triples.
  std::string positions, colours;
  for (const DrawnPoint& p : DrawnPoints(points, marks)) {
    for (const float v : {p.X, p.Y, p.Z}) {
      std::uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int k = 0; k < 4; ++k) positions += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    colours.append(reinterpret_cast<const char*>(p.Colour.data()), p.Colour.size());
  }
  const std::string title = HtmlEscape(expr);
  const auto checked = [](std::int32_t on) { return on != 0 ? " checked" : ""; };
  std::ostringstream data;
  data << "{\"view\": {\"angle\": " << view.RotAngle << ", \"x\": " << view.RotX
       << ", \"y\": " << view.RotY << ", \"z\": " << view.RotZ
       << ", \"distance\": " << view.Distance << "},\n"
       << " \"step\": " << RotationStep << ",\n"
       << " \"projection\": {\"fieldOfView\": " << DoubleText(FieldOfView)
       << ", \"near\": " << DoubleText(NearPlane) << ", \"far\": " << DoubleText(FarPlane) << "},\n"
       << " \"background\": [" << FloatText(SceneBackground[0]) << ", "
       << FloatText(SceneBackground[1]) << ", " << FloatText(SceneBackground[2]) << "],\n"
       << " \"positions\": \"" << Base64(positions) << "\",\n"
       << " \"colours\": \"" << Base64(colours) << '"';
  if (marks != nullptr) {
    // The marked points' own colours, for the check box that hides the marks.
    std::string plain;
    std::size_t count = 0;
    for (const DrawnPoint& p : DrawnPoints(points))
      plain.append(reinterpret_cast<const char*>(p.Colour.data()), p.Colour.size());
    for (std::int32_t i = 1; i < points.PointCount; ++i) count += marks->IsMarked(i) ? 1 : 0;
    data << ",\n \"marks\": {\"count\": " << count << ", \"ulps\": " << marks->Ulps
         << ", \"plain\": \"" << Base64(plain) << "\"}";
  }
  data << '}';
  out << FillTemplate(PageHtml, {{"title", title},
                                 {"style", PageStyle},
                                 {"width", std::to_string(width)},
                                 {"height", std::to_string(height)},
                                 {"rotar-x", checked(view.RotX)},
                                 {"rotar-y", checked(view.RotY)},
                                 {"rotar-z", checked(view.RotZ)},
                                 {"distance-far", std::to_string(DistanceFar)},
                                 {"distance-near", std::to_string(DistanceNear)},
                                 {"distance", std::to_string(view.Distance)},
                                 {"data", data.str()},
                                 {"view-transform", ViewTransformScript},
                                 {"script", PageScript}});
}

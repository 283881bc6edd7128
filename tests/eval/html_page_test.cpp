// The interactive page as text: what it embeds and how it escapes. What it
// shows in a browser is checked by tests/browser.

#include "html_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "point_export.h"
#include "surface_sampler.h"

namespace {

std::string Unbase64(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    group = (group << 6) | static_cast<std::uint32_t>(kDigits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// The text between "name: '" and the next quote.
std::string Embedded(const std::string& page, const std::string& name) {
  const std::string start = name + ": '";
  const std::size_t from = page.find(start);
  if (from == std::string::npos) return {};
  const std::size_t begin = from + start.size();
  return page.substr(begin, page.find('\'', begin) - begin);
}

TEST(HtmlPage, Base64OfEveryPaddingLength) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
               {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\0", 3), "//4A"}};
  for (const auto& c : cases) EXPECT_EQ(Base64(c.bytes), c.text) << c.text;
}

TEST(HtmlPage, EscapesWhatCouldEndTextOrAnAttribute) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"X*Y+1", "X*Y+1"},
      {"</title><script>", "&lt;/title&gt;&lt;script&gt;"},
      {"a&b \"c\" 'd'", "a&amp;b &quot;c&quot; &#39;d&#39;"},
      {"http://x", "http&#58;//x"},
      {"a\nb\x7f", "a?b?"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

// The page carries every stored point as the float the window draws and the
// colour bytes the window's frame gives it, in order; its controls start at
// the given view; it fits in 400 KB and names no other place.
TEST(HtmlPage, EmbedsThePointsAndStartsAtTheGivenView) {
  TFuncionParser parser;
  parser.Funcion = "Sin(X*X+Y*Y)";
  auto sampler = std::make_unique<SurfaceSampler>(parser);
  sampler->ComputePoints();
  ViewState view;
  view.RotAngle = 40;
  view.RotX = 1;
  view.RotZ = 0;
  view.Distance = -7;
  std::ostringstream out;
  WritePage(*sampler, "Sin(X*X+Y*Y) < 2", 320, 200, view, out);
  const std::string page = out.str();

  EXPECT_LE(page.size(), 400u * 1024);
  EXPECT_EQ(page.find("http:"), std::string::npos);
  EXPECT_EQ(page.find("https:"), std::string::npos);
  EXPECT_NE(page.find("<title>Sin(X*X+Y*Y) &lt; 2</title>"), std::string::npos);
  // The canvas comes first in the body, at the drawing size.
  EXPECT_NE(page.find("<body>\n<canvas id=\"lienzo\" width=\"320\" height=\"200\""), std::string::npos);
  EXPECT_NE(page.find("view: {angle: 40, x: 1, y: 0, z: 0, distance: -7}"), std::string::npos);
  EXPECT_NE(page.find("id=\"rotar-x\" checked>"), std::string::npos);
  EXPECT_NE(page.find("id=\"rotar-z\">"), std::string::npos);
  EXPECT_NE(page.find("value=\"-7\""), std::string::npos);

  const std::vector<DrawnPoint> drawn = DrawnPoints(*sampler);
  ASSERT_EQ(drawn.size(), 8281u);
  const std::string positions = Unbase64(Embedded(page, "positions"));
  const std::string colours = Unbase64(Embedded(page, "colours"));
  ASSERT_EQ(positions.size(), drawn.size() * 12);
  ASSERT_EQ(colours.size(), drawn.size() * 3);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    float xyz[3];
    for (int k = 0; k < 3; ++k) {
      std::uint32_t bits = 0;
      for (int b = 0; b < 4; ++b) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(positions[i * 12 + k * 4 + b]))
                << (8 * b);
      }
      std::memcpy(&xyz[k], &bits, sizeof bits);
    }
    ASSERT_EQ(xyz[0], drawn[i].x) << i;
    ASSERT_EQ(xyz[1], drawn[i].y) << i;
    ASSERT_EQ(xyz[2], drawn[i].z) << i;
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(static_cast<unsigned char>(colours[i * 3 + k]), drawn[i].colour[k]) << i;
    }
  }
}

// Before any pass there is nothing to draw: the page still opens, empty.
TEST(HtmlPage, EmptyStoreGivesAnEmptyCloud) {
  TFuncionParser parser;
  SurfaceSampler empty(parser);
  std::ostringstream out;
  WritePage(empty, "", 289, 225, ViewState{}, out);
  EXPECT_NE(out.str().find("positions: '',"), std::string::npos);
  EXPECT_NE(out.str().find("colours: ''"), std::string::npos);
}

}  // namespace

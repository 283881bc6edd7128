// The interactive page as text: what it embeds and how it escapes. What it
// shows in a browser is checked by tests/browser.

#include "html_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "drawn_points.h"
#include "surface_sampler.h"

namespace {

std::string Unbase64(const std::string& text) {
  static const std::string Digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    group = (group << 6) | static_cast<std::uint32_t>(Digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// The page's data block: the JSON between the opening tag of the script
// with id "datos" and the end of that script.
std::string DataBlock(const std::string& page) {
  const std::size_t tag = page.find("id=\"datos\"");
  if (tag == std::string::npos) return {};
  const std::size_t begin = page.find('>', tag) + 1;
  return page.substr(begin, page.find("</script>", begin) - begin);
}

// The string value of "name" in the data: what follows the key's colon,
// between quotes.
std::string DataString(const std::string& data, const std::string& name) {
  const std::size_t key = data.find('"' + name + '"');
  if (key == std::string::npos) return "(missing)";
  const std::size_t begin = data.find('"', data.find(':', key)) + 1;
  return data.substr(begin, data.find('"', begin) - begin);
}

// The number after "name": in the data.
long DataNumber(const std::string& data, const std::string& name) {
  const std::size_t key = data.find('"' + name + '"');
  if (key == std::string::npos) return -999;
  return std::strtol(data.c_str() + data.find(':', key) + 1, nullptr, 10);
}

// The opening tag of the element with the given id.
std::string Tag(const std::string& page, const std::string& id) {
  const std::size_t at = page.find("id=\"" + id + '"');
  if (at == std::string::npos) return {};
  const std::size_t begin = page.rfind('<', at);
  return page.substr(begin, page.find('>', at) + 1 - begin);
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
  EXPECT_NE(Tag(page, "lienzo").find("width=\"320\" height=\"200\""), std::string::npos);
  const std::string data = DataBlock(page);
  EXPECT_EQ(DataNumber(data, "angle"), 40);
  EXPECT_EQ(DataNumber(data, "x"), 1);
  EXPECT_EQ(DataNumber(data, "z"), 0);
  EXPECT_EQ(DataNumber(data, "distance"), -7);
  // The controls show the same view, within the window's range.
  EXPECT_NE(Tag(page, "rotar-x").find(" checked"), std::string::npos);
  EXPECT_EQ(Tag(page, "rotar-z").find(" checked"), std::string::npos);
  EXPECT_NE(Tag(page, "distancia").find("value=\"-7\""), std::string::npos);
  EXPECT_NE(Tag(page, "distancia").find("min=\"-15\" max=\"0\""), std::string::npos);

  const std::vector<DrawnPoint> drawn = DrawnPoints(*sampler);
  ASSERT_EQ(drawn.size(), 8281u);
  const std::string positions = Unbase64(DataString(data, "positions"));
  const std::string colours = Unbase64(DataString(data, "colours"));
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
    ASSERT_EQ(xyz[0], drawn[i].X) << i;
    ASSERT_EQ(xyz[1], drawn[i].Y) << i;
    ASSERT_EQ(xyz[2], drawn[i].Z) << i;
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(static_cast<unsigned char>(colours[i * 3 + k]), drawn[i].Colour[k]) << i;
    }
  }
}

// Before any pass there is nothing to draw: the page still opens, empty.
TEST(HtmlPage, EmptyStoreGivesAnEmptyCloud) {
  TFuncionParser parser;
  SurfaceSampler empty(parser);
  std::ostringstream out;
  WritePage(empty, "", 289, 225, ViewState{}, out);
  const std::string data = DataBlock(out.str());
  EXPECT_EQ(DataString(data, "positions"), "");
  EXPECT_EQ(DataString(data, "colours"), "");
}

}  // namespace

// The scene's GL seam drawn in memory: where a point lands, what hides what,
// the clear colour's bytes, and that a whole frame's bytes are fixed.

#include "software_gl_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "funcion_parser.h"
#include "scene_renderer.h"
#include "surface_sampler.h"

namespace {

// An 8 x 8 frame with both matrices the identity: a vertex's x and y are its
// normalised device coordinates, so the window position is 4 + 4x across and
// 4 + 4y up, every one of them exact.
class SoftwareGLTest : public ::testing::Test {
 protected:
  static constexpr int Side = 8;
  SoftwareGLApi Gl{Side, Side};

  // One point of colour (1, 1, 1) at window position (across, up), depth z.
  void Point(double across, double up, int size = 1, float z = 0) {
    Gl.PointSize(static_cast<float>(size));
    Gl.Begin(glc::POINTS);
    Gl.Color3f(1, 1, 1);
    Gl.Vertex3f(static_cast<float>((across - 4) / 4), static_cast<float>((up - 4) / 4), z);
    Gl.End();
  }

  // The pixels not black, as (column, row from the top).
  std::set<std::pair<int, int>> Lit() const {
    std::set<std::pair<int, int>> lit;
    for (int row = 0; row < Side; ++row)
      for (int column = 0; column < Side; ++column) {
        const std::uint8_t* px = &Gl.Rgb()[static_cast<std::size_t>(row * Side + column) * 3];
        if (px[0] != 0 || px[1] != 0 || px[2] != 0) lit.insert({column, row});
      }
    return lit;
  }

  const std::uint8_t* At(int column, int row) const {
    return &Gl.Rgb()[static_cast<std::size_t>(row * Side + column) * 3];
  }
};

// A point covers the pixels whose centres lie within half its size of its
// position, the position first put on the window's grid of 1/256 pixel. Row
// 7 from the top is OpenGL's row 0.
TEST_F(SoftwareGLTest, APointCoversThePixelsAroundItsPosition) {
  using Pixels = std::set<std::pair<int, int>>;
  constexpr double Step = 1.0 / 256;
  const struct {
    const char* what;
    double across, up;
    int size;
    Pixels lit;
  } cases[] = {
      {"a pixel's centre", 2.5, 1.5, 1, {{2, 6}}},
      {"a pixel's left and lower edges belong to it", 3, 2, 1, {{3, 5}}},
      {"less than half a step short of an edge is on it", 3 - Step / 4, 2 - Step / 4, 1, {{3, 5}}},
      {"more than half a step short stays short", 3 - Step, 2 - Step, 1, {{2, 6}}},
      // Half a step goes right across and down the picture, as the window's
      // GL rounds (its rows run from the top).
      {"half a step short: right, and down", 3 - Step / 2, 2 - Step / 2, 1, {{3, 6}}},
      {"two pixels a side around an edge", 3, 2, 2, {{2, 5}, {3, 5}, {2, 6}, {3, 6}}},
      {"three a side around a centre", 2.5, 2.5, 3,
       {{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}, {2, 6}, {3, 6}}},
      {"a size of 1.4 is one pixel", 2.5, 1.5, 1, {{2, 6}}},
      {"cut at the frame's corner", 0.5, 7.5, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"outside the view volume: nothing", 8.5, 4, 3, {}},
  };
  for (const auto& c : cases) {
    Gl.Clear(glc::COLOR_BUFFER_BIT | glc::DEPTH_BUFFER_BIT);
    Point(c.across, c.up, c.size);
    EXPECT_EQ(Lit(), c.lit) << c.what;
  }
  // Beyond the near and far planes, or behind the eye, nothing either.
  for (const float z : {-1.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
    Gl.Clear(glc::COLOR_BUFFER_BIT);
    Point(2.5, 2.5, 1, z);
    EXPECT_TRUE(Lit().empty()) << z;
  }
}

// With the depth test a nearer point hides a farther one whichever comes
// first, and of two at the same depth the first stays; without it the last
// drawn shows.
TEST_F(SoftwareGLTest, TheDepthTestKeepsTheNearestAndTheFirstOfATie) {
  const struct {
    const char* what;
    bool depthTest;
    float firstZ, secondZ;
    int shown;  // 0: the first point's colour, 1: the second's
  } cases[] = {
      {"the nearer drawn second", true, 0.5f, -0.5f, 1},
      {"the nearer drawn first", true, -0.5f, 0.5f, 0},
      {"the same depth", true, 0.25f, 0.25f, 0},
      {"depths a 24-bit buffer cannot part", true, 0.25f, 0.25f - 1e-8f, 0},
      {"no depth test", false, -0.5f, 0.5f, 1},
  };
  const RgbBytes colours[2] = {{255, 0, 0}, {0, 255, 0}};
  for (const auto& c : cases) {
    SoftwareGLApi gl(4, 4);
    if (c.depthTest) gl.Enable(glc::DEPTH_TEST);
    gl.Begin(glc::POINTS);
    gl.Colour(colours[0]);
    gl.Vertex3f(0, 0, c.firstZ);
    gl.Colour(colours[1]);
    gl.Vertex3f(0, 0, c.secondZ);
    gl.End();
    const std::uint8_t* px = &gl.Rgb()[(1 * 4 + 2) * 3];  // (2, 2) up: row 1 from the top
    EXPECT_EQ((RgbBytes{px[0], px[1], px[2]}), colours[c.shown]) << c.what;
  }
}

// Colours are clamped and rounded as a picture stores them; the clear colour
// too, so the dark purple's 0.3, which is 76.5000030 levels in single
// precision, is 77. The first clear is OpenGL's initial black.
TEST_F(SoftwareGLTest, ColoursAndTheClearColourBecomeTheirNearestBytes) {
  Gl.Clear(glc::COLOR_BUFFER_BIT);
  EXPECT_EQ((RgbBytes{At(0, 0)[0], At(0, 0)[1], At(0, 0)[2]}), (RgbBytes{0, 0, 0}));
  Gl.ClearColor(SceneBackground[0], SceneBackground[1], SceneBackground[2], SceneBackground[3]);
  Gl.Clear(glc::COLOR_BUFFER_BIT | glc::DEPTH_BUFFER_BIT);
  EXPECT_EQ((RgbBytes{At(0, 0)[0], At(0, 0)[1], At(0, 0)[2]}), (RgbBytes{77, 0, 77}));

  Gl.Begin(glc::POINTS);
  Gl.Color3f(1.5f, -0.25f, 0.5f);
  Gl.Vertex3f(0, 0, 0);
  Gl.End();
  EXPECT_EQ((RgbBytes{At(4, 3)[0], At(4, 3)[1], At(4, 3)[2]}), (RgbBytes{255, 0, 128}));
  // A depth-only clear leaves the colours.
  Gl.Clear(glc::DEPTH_BUFFER_BIT);
  EXPECT_EQ(At(4, 3)[0], 255);
}

// A sum that falls exactly halfway between two singles in double, while the
// exact value lies just below: rounding the double sum would go up. Here
// a * b is 2^-24 - 326 * 2^-71 (11865938 * 11860629 is 2^47 - 326).
TEST(FusedMultiplyAddTest, RoundsOnceNotTwice) {
  const float a = 11865938.0f * 0x1p-24f;
  const float b = 11860629.0f * 0x1p-47f;
  const float c = 0x1.000002p+0f;  // 1 + 2^-23
  EXPECT_EQ(static_cast<float>(static_cast<double>(a) * b + c), 0x1.000004p+0f);
  EXPECT_EQ(FusedMultiplyAdd(a, b, c), 0x1.000002p+0f);
  EXPECT_EQ(FusedMultiplyAdd(-a, b, -c), -0x1.000002p+0f);
  EXPECT_EQ(FusedMultiplyAdd(0.1f, 10.0f, -1.0f), static_cast<float>(0.1f * 10.0 - 1.0));
  EXPECT_EQ(FusedMultiplyAdd(3.0f, 0.5f, 112.5f), 114.0f);
}

// A whole frame's bytes are fixed: whatever processor, compiler or library
// this runs on, the window's first view of Sin(X*X+Y*Y) and a tilted one
// hash to these values. A change here changes every picture.
TEST(SoftwareGLFrameTest, AFramesBytesAreTheSameEverywhere) {
  TFuncionParser parser;
  parser.Funcion = "Sin(X*X+Y*Y)";
  SurfaceSampler sampler(parser);
  sampler.ComputePoints();
  const struct {
    ViewState view;
    std::uint64_t hash;
  } cases[] = {
      {ViewState{}, 0x7938a2c8eda7504fu},
      {ViewState{130, 1, 0, 1, -7}, 0xca99268cf3745545u},
  };
  for (const auto& c : cases) {
    SoftwareGLApi gl(PanelWidth, PanelHeight);
    SceneGLInit(gl);
    SceneResize(gl, PanelWidth, PanelHeight);
    SceneStartFrame(gl, c.view);  // the first frame, black; the next one purple
    SceneDraw(gl, c.view, sampler);
    std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a
    for (const std::uint8_t byte : gl.Rgb()) hash = (hash ^ byte) * 0x100000001b3u;
    EXPECT_EQ(hash, c.hash) << c.view.RotAngle;
  }
}

}  // namespace

// The 8-bit colour rule that pictures, films, point files and the page share.

#include "drawn_points.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DrawnPoints, ColourBytesAreClampedAndRoundedToNearest) {
  struct {
    float component;
    int byte;
  } const cases[] = {
      {0.0f, 0},     {-0.0f, 0},       {-0.25f, 0},        {1.0f, 255},
      {2.5f, 255},   {0.3f, 77},       {0.5f, 128},        {1.0f / 255, 1},
      {0.49f / 255, 0}, {0.51f / 255, 1}, {254.49f / 255, 254}, {254.51f / 255, 255},
      {std::numeric_limits<float>::infinity(), 255},
      {-std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(ColourByte(c.component)), c.byte) << c.component;
  }
}

// The marks' colour is one no other point has, nor the background, and the
// farthest corner of the cube from them: white unless white is taken.
TEST(DrawnPoints, MarksTakeAColourNoOtherPointHas) {
  const DrawnPoint white{0, 0, 0, {255, 255, 255}};
  const DrawnPoint grey{0, 0, 0, {128, 128, 128}};
  const DrawnPoint navy{0, 0, 0, {0, 0, 128}};
  const DrawnPoint lightYellow{0, 0, 0, {255, 255, 128}};
  struct {
    std::vector<DrawnPoint> drawn;
    std::vector<bool> marked;
    RgbBytes colour;
  } const cases[] = {
      {{}, {}, {255, 255, 255}},
      {{navy}, {false}, {255, 255, 255}},
      {{grey}, {false}, {0, 255, 0}},  // green lies a little farther from grey than white
      {{white}, {true}, {255, 255, 255}},  // a marked point's own colour is no hindrance
      {{white, grey}, {false, false}, {0, 255, 0}},
      {{lightYellow}, {false}, {0, 255, 255}},  // green would be nearer the background
  };
  for (const auto& c : cases) {
    const RgbBytes got = UnusedColour(c.drawn, c.marked);
    EXPECT_EQ(got, c.colour) << int(got[0]) << "," << int(got[1]) << "," << int(got[2]);
  }
}

// Marked entries take the marks' colour, the others keep their own.
TEST(DrawnPoints, MarkedPointsTakeTheMarksColour) {
  TFuncionParser parser;
  SurfaceSampler sampler(parser);
  for (int i = 1; i <= 3; ++i) {
    sampler.PointX[i] = Real48::FromExtended(i * 0.25L);
    sampler.PointY[i] = Real48::FromExtended(0.5L);
    sampler.PointZ[i] = Real48::FromExtended(0.25L);
  }
  sampler.PointCount = 4;
  PointMarks marks{{false, true, false}, {1, 2, 3}, 0};
  const auto plain = DrawnPoints(sampler);
  const auto marked = DrawnPoints(sampler, &marks);
  ASSERT_EQ(marked.size(), 3u);
  EXPECT_EQ(marked[0].Colour, plain[0].Colour);
  EXPECT_EQ(marked[1].Colour, (RgbBytes{1, 2, 3}));
  EXPECT_EQ(marked[2].Colour, plain[2].Colour);
  EXPECT_EQ(marked[1].X, plain[1].X);
}

}  // namespace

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

}  // namespace

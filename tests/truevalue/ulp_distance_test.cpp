// The distance in units in the last place: Extended values counted between
// two values, across zero, the denormals and infinity.
#include "ulp_distance.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(UlpDistance, CountsTheExtendedValuesBetween) {
  using Limits = std::numeric_limits<Extended>;
  const Extended nan = Limits::quiet_NaN();
  struct {
    Extended a, b;
    const char* distance;
  } const cases[] = {
      {0, -Extended{0}, "0"},                                     // the zeros are one value
      {1, 1 + Limits::epsilon(), "1"},
      {1, 1 - Limits::epsilon() / 2, "1"},                        // across a binade
      {Limits::max(), Limits::infinity(), "1"},
      {-Limits::denorm_min(), Limits::denorm_min(), "2"},         // across zero
      {Limits::min(), Limits::min() - Limits::denorm_min(), "1"}, // denormals to normals
      {-1, 1, "302213008159583584124928"},                        // 2 * 16383 * 2^63
      {-Limits::infinity(), Limits::infinity(), "604444463063240877801472"},  // 2 * 32767 * 2^63
      {nan, 1, ""},
      {1, nan, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UlpDistance(c.a, c.b), c.distance) << static_cast<double>(c.a) << " "
                                                  << static_cast<double>(c.b);
    EXPECT_EQ(UlpDistance(c.b, c.a), c.distance);
  }
  EXPECT_TRUE(UlpDistanceAbove(-1, 1, 18446744073709551615ULL));
  EXPECT_FALSE(UlpDistanceAbove(1, 1 + Limits::epsilon(), 1));
  EXPECT_TRUE(UlpDistanceAbove(1, 1 + 2 * Limits::epsilon(), 1));
  EXPECT_FALSE(UlpDistanceAbove(nan, 1, 0));
}

}  // namespace

// The GIF films' palette: few colours kept as they are, many brought within
// reach of an entry, and the same palette whatever order the colours come in.

#include "palette_quantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The largest channel difference between any listed colour and its entry.
int WorstDistance(const std::vector<RgbBytes>& colours, const std::vector<RgbBytes>& palette) {
  int worst = 0;
  for (const RgbBytes& c : colours) {
    const RgbBytes& entry = palette[Nearest(c, palette, palette.size())];
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(c[k] - entry[k]));
  }
  return worst;
}

// A fixed pseudo-random colour, so that the case is the same everywhere.
RgbBytes Scattered(std::uint32_t i) {
  const std::uint32_t h = (i + 1) * 2654435761u;
  return {static_cast<std::uint8_t>(h >> 24), static_cast<std::uint8_t>(h >> 16),
          static_cast<std::uint8_t>(h >> 8)};
}

TEST(PaletteQuantizerTest, ManyColoursComeWithinReachOfAnEntry) {
  std::vector<RgbBytes> ramp;  // 256 colours on a line: one more than the room
  for (int i = 0; i < 256; ++i) {
    ramp.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i / 2)});
  }
  std::vector<RgbBytes> scattered;  // 5000 over the whole cube, one shown 5000 times
  for (std::uint32_t i = 0; i < 5000; ++i) scattered.push_back(Scattered(i));
  scattered.insert(scattered.end(), 5000, RgbBytes{200, 10, 90});
  const struct {
    const char* what;
    const std::vector<RgbBytes>& colours;
    int worst;
  } cases[] = {
      {"a ramp one colour too long", ramp, 1},
      {"scattered colours", scattered, 40},  // 255 cells of a cube for 5000 colours
  };
  for (const auto& c : cases) {
    const auto palette = ChoosePalette(c.colours, 255);
    EXPECT_LE(palette.size(), 255u) << c.what;
    EXPECT_LE(WorstDistance(c.colours, palette), c.worst) << c.what;
  }
  // The colour shown half the time keeps an entry of its own.
  const auto palette = ChoosePalette(scattered, 255);
  EXPECT_NE(std::find(palette.begin(), palette.end(), RgbBytes{200, 10, 90}), palette.end());
}

TEST(PaletteQuantizerTest, FewColoursAreKeptInOrderAndTheOrderOfInputDoesNotMatter) {
  const std::vector<RgbBytes> few = {{9, 9, 9}, {1, 2, 3}, {9, 9, 9}, {0, 0, 255}};
  EXPECT_EQ(ChoosePalette(few, 255), (std::vector<RgbBytes>{{0, 0, 255}, {1, 2, 3}, {9, 9, 9}}));
  EXPECT_TRUE(ChoosePalette({}, 255).empty());

  std::vector<RgbBytes> many;
  for (std::uint32_t i = 0; i < 3000; ++i) many.push_back(Scattered(i % 1000));
  std::vector<RgbBytes> reversed(many.rbegin(), many.rend());
  EXPECT_EQ(ChoosePalette(many, 255), ChoosePalette(reversed, 255));
}

}  // namespace

#pragma once
// The scene's background as a picture shows it: the clear colour (0.3, 0, 0.3)
// in 8 bits. The single-precision 0.3 is 0.30000001192..., so its red and
// blue are 76.500003 levels, whose nearest level is 77.

#include <cstdint>

inline constexpr int BackgroundRedBlue = 77;

// px: an RGB pixel.
inline bool IsBackground(const std::uint8_t* px) {
  return px[0] == BackgroundRedBlue && px[1] == 0 && px[2] == BackgroundRedBlue;
}

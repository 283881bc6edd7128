#pragma once
// The scene's background as a picture shows it: the clear colour (0.3, 0, 0.3)
// in 8 bits. 0.3 x 255 is 76.5, which a renderer may round either way.

#include <cstdint>

inline constexpr int BackgroundRedBlueLow = 76;
inline constexpr int BackgroundRedBlueHigh = 77;

// px: an RGB pixel.
inline bool IsBackground(const std::uint8_t* px) {
  const auto redBlue = [](int v) { return v >= BackgroundRedBlueLow && v <= BackgroundRedBlueHigh; };
  return redBlue(px[0]) && px[1] == 0 && redBlue(px[2]);
}

#include "scaling.h"

#include <cstdint>

int TScaling::Scale(int Value) const {
  if (Dpi == DesignDpi) return Value;
  const std::int64_t product = static_cast<std::int64_t>(Value) * Dpi;
  // Halves away from zero: a negative font height (a character height)
  // rounds as its size does.
  const std::int64_t half = product < 0 ? -DesignDpi / 2 : DesignDpi / 2;
  return static_cast<int>((product + half) / DesignDpi);
}

TRect TScaling::Scale(const TRect& Value) const {
  return {Scale(Value.Left), Scale(Value.Top), Scale(Value.Width), Scale(Value.Height)};
}

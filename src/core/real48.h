#pragma once
// Real48: the 6-byte real in which the point store keeps its coordinates.
// Byte 0 is the exponent (bias 129, 0 means zero); bytes 1..5 hold the 39-bit
// fraction, least significant first, with the sign in the top bit of byte 5.
// No infinities, NaNs or denormals.

#include <array>
#include <cstdint>
#include <stdexcept>

#include "extended.h"

// Raised when an Extended value does not fit a Real48 (too large, infinite or
// NaN). The message is the one the user sees in the error box.
class EOverflow : public std::runtime_error {
 public:
  EOverflow() : std::runtime_error("Floating point overflow") {}
};

struct Real48 {
  std::array<std::uint8_t, 6> Bytes{};  // memory order: byte 0 first

  // Rounds half away from zero on the first dropped bit; silently gives zero
  // for values below 2^-128; throws EOverflow for too large, infinite or NaN.
  static Real48 FromExtended(Extended value);
  // Exact.
  Extended ToExtended() const;

  friend bool operator==(const Real48&, const Real48&) = default;
};

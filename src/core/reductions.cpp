#include "reductions.h"

namespace reductions {

namespace {

// Rounds x to the nearest integer, a tie going to the even one, into a 32-bit
// signed integer; false when the result would not fit (also for infinities
// and NaNs).
bool RoundToInt32(Extended x, std::int32_t& out) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) return false;
  const Extended r = ExtendedRoundToIntegral(x);
  if (r < -2147483648.0L || r > 2147483647.0L) return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

}  // namespace

Extended Power(Extended base, Extended exponent, bool& mathError) {
  if (!(base > 0)) {
    mathError = true;
    return 0;
  }
  const Extended t = exponent * Logarithm(base);
  if (!Within(t, ExpBound)) {
    mathError = true;
    return 0;
  }
  return Exponential(t);
}

Extended Modulo(Extended dividend, Extended divisor, bool& mathError) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (ExtendedIsNaN(divisor) || !RoundToInt32(dividend, a) || !RoundToInt32(divisor, b) || b == 0) {
    mathError = true;
    return 0;
  }
  // In 64 bits, so that -2147483648 MOD -1 is 0 instead of a trap.
  return static_cast<Extended>(static_cast<std::int32_t>(std::int64_t{a} % std::int64_t{b}));
}

}  // namespace reductions

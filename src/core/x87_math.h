#pragma once
// The elementary functions the parser takes from the x87 unit: sine, cosine
// and arctangent. fsin and fcos are fast and accurate where they need no
// argument reduction of their own, and fpatan needs none at all; the C
// library computes sine and cosine only where the reduction here cannot go.
//
// All inline, like the Real48 conversions: out of line, every call would
// store its 80-bit argument to memory and load it back (x86-64 passes long
// double on the stack), which cost the SIN and COS samples a few percent.

#include <cmath>
#include <cstdint>

#include "extended.h"

namespace x87_detail {

// The argument is reduced against pi/2 held in three parts (Cody and Waite):
// the first two have so few bits that k times them is exact, the third carries
// the next 64 bits. Beyond ReductionLimit, k would grow too long for that.
inline constexpr Extended ReductionLimit = 1e9L;
inline constexpr Extended TwoOverPi = 0xa2f9836e4e44152ap-64L;
inline constexpr Extended PiOver2Part1 = 0x1921fb544p-32L;           // 33 bits
inline constexpr Extended PiOver2Part2 = 0x42d18469p-64L;            // the next 32 bits
inline constexpr Extended PiOver2Part3 = 0x898cc51701b839a2p-128L;   // the next 64 bits
// Added and taken away again, 1.5 * 2^63 rounds a value below 2^62 to an
// integer and leaves that integer in the low bits of the significand.
inline constexpr Extended RoundingShift = 0x3p62L;

inline Extended X87Sin(Extended r) {
  Extended y;
  __asm__("fsin" : "=t"(y) : "0"(r));
  return y;
}
inline Extended X87Cos(Extended r) {
  Extended y;
  __asm__("fcos" : "=t"(y) : "0"(r));
  return y;
}

// The sine of x when quarter is 0, its cosine when quarter is 1 (the cosine
// being the sine a quarter turn on). For |x| up to ReductionLimit.
inline Extended ReducedSine(Extended x, unsigned quarter) {
  const Extended shifted = x * TwoOverPi + RoundingShift;
  const Extended k = shifted - RoundingShift;
  const std::uint64_t quadrant = BitsOf(shifted).Significand;
  const Extended r = ((x - k * PiOver2Part1) - k * PiOver2Part2) - k * PiOver2Part3;
  switch ((quadrant + quarter) & 3) {
    case 0:
      return X87Sin(r);
    case 1:
      return X87Cos(r);
    case 2:
      return -X87Sin(r);
    default:
      return -X87Cos(r);
  }
}

}  // namespace x87_detail

// The sine and cosine of x, reduced against pi/2 here up to |x| = 1E9, and
// by the C library beyond.
inline Extended Sine(Extended x) {
  using namespace x87_detail;
  if (std::fabs(x) <= ReductionLimit) return ReducedSine(x, 0);
  return std::sin(x);
}

inline Extended Cosine(Extended x) {
  using namespace x87_detail;
  if (std::fabs(x) <= ReductionLimit) return ReducedSine(x, 1);
  return std::cos(x);
}

// fpatan: within an ulp, at a fraction of the library's cost; any argument,
// infinities included. It takes the arctangent of x / 1, popping both
// operands and leaving the result.
inline Extended Arctangent(Extended x) {
  Extended y;
  __asm__("fpatan" : "=t"(y) : "0"(Extended{1}), "u"(x) : "st(1)");
  return y;
}

#include "x87_math.h"

#include <cmath>
#include <cstdint>

namespace {

// The argument is reduced against pi/2 held in three parts (Cody and Waite):
// the first two have so few bits that k times them is exact, the third carries
// the next 64 bits. Beyond ReductionLimit, k would grow too long for that.
constexpr Extended ReductionLimit = 1e9L;
constexpr Extended TwoOverPi = 0xa2f9836e4e44152ap-64L;
constexpr Extended PiOver2Part1 = 0x1921fb544p-32L;           // 33 bits
constexpr Extended PiOver2Part2 = 0x42d18469p-64L;            // the next 32 bits
constexpr Extended PiOver2Part3 = 0x898cc51701b839a2p-128L;   // the next 64 bits
// Added and taken away again, 1.5 * 2^63 rounds a value below 2^62 to an
// integer and leaves that integer in the low bits of the significand.
constexpr Extended RoundingShift = 0x3p62L;

Extended X87Sin(Extended r) {
  Extended y;
  __asm__("fsin" : "=t"(y) : "0"(r));
  return y;
}
Extended X87Cos(Extended r) {
  Extended y;
  __asm__("fcos" : "=t"(y) : "0"(r));
  return y;
}

// The sine of x when quarter is 0, its cosine when quarter is 1 (the cosine
// being the sine a quarter turn on). For |x| up to ReductionLimit.
Extended ReducedSine(Extended x, unsigned quarter) {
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

}  // namespace

Extended Sine(Extended x) {
  if (std::fabs(x) <= ReductionLimit) return ReducedSine(x, 0);
  return std::sin(x);
}

Extended Cosine(Extended x) {
  if (std::fabs(x) <= ReductionLimit) return ReducedSine(x, 1);
  return std::cos(x);
}

// The arctangent of x / 1: fpatan pops both operands and leaves the result.
Extended Arctangent(Extended x) {
  Extended y;
  __asm__("fpatan" : "=t"(y) : "0"(Extended{1}), "u"(x) : "st(1)");
  return y;
}

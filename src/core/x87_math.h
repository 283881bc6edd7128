#pragma once
// The elementary functions the parser computes: sine, cosine, arctangent,
// the exponential, the natural logarithm and the square root. All of them are
// the core's own x87 code, never the C library's, so that every build of the
// engine gives the same bits: Debian's and MinGW's libraries round differently
// and reduce large sine arguments differently. Every result is within one unit
// in the last place of the true value.
//
// The x87 instructions do the work where they are accurate on their own:
// fsin and fcos within pi/4, fpatan everywhere, fsqrt exactly, f2xm1 and
// fyl2xp1 on arguments so small that their errors vanish below the result's
// last place. Around them, the reductions keep the bits that rounding to 64
// bits would lose, tables (x87_math_tables.h) hold values to 128 bits, and
// each result is its largest part plus the sum of the smaller ones, so that
// it is rounded once: nearly always to the nearest Extended. Beyond pi/4,
// sine and cosine come from such a table and short series, not from fsin,
// whose error would add to the reduction's.
//
// Inline where the samples spend their time: out of line, every call would
// store its 80-bit argument to memory and load it back (x86-64 passes long
// double on the stack), which cost the SIN and COS samples a few percent. The
// large-argument reduction and the logarithm live in x87_math.cpp.

#include <cmath>
#include <cstdint>
#include <limits>

#include "extended.h"
#include "x87_math_tables.h"

namespace x87_detail {

// ---------------------------------------------------------------------------
// Sine and cosine.

// fsin and fcos take the argument as it is up to here: no reduction of their
// own, and within about half an ulp of the true values. pi/4 rounded down.
inline constexpr Extended PiOver4 = 0xc90fdaa22168c234p-64L;

// Beyond pi/4 the argument is reduced against pi/2 held in four parts (Cody
// and Waite): the first two have so few bits that k times them is exact, and
// subtracting them is exact too; the last two carry the next 128 bits. Beyond
// ReductionLimit, k would grow too long for that and ReduceLarge takes over.
inline constexpr Extended ReductionLimit = 1e9L;
inline constexpr Extended TwoOverPi = 0xa2f9836e4e44152ap-64L;
inline constexpr Extended PiOver2Part1 = 0x1921fb544p-32L;          // 33 bits
inline constexpr Extended PiOver2Part2 = 0x42d18469p-64L;           // the next 32 bits
inline constexpr Extended PiOver2Part3 = 0x898cc51701b839a2p-128L;  // the next 64 bits
inline constexpr Extended PiOver2Part3High = 0x898cc517p-96L;       // its first 32 bits
inline constexpr Extended PiOver2Part3Low = 0x01b839a2p-128L;       // and its last 32
inline constexpr Extended PiOver2Part4 = 0xa4093822299f31d0p-193L;  // the next 64 bits
static_assert(PiOver2Part3High + PiOver2Part3Low == PiOver2Part3);
// Added and taken away again, 1.5 * 2^63 rounds a value below 2^62 to an
// integer and leaves that integer in the low bits of the significand.
inline constexpr Extended RoundingShift = 0x3p62L;
// The large reduction reads 2/pi to 256 bits, enough below 2^63.
inline constexpr Extended LargeReductionLimit = 0x1p63L;

// x reduced against pi/2: x = Quadrant * pi/2 + Hi + Lo, where Hi is Hi + Lo
// rounded or cut to 64 bits and |Hi| is pi/4 or a hair more. Only the
// quadrant's last two bits count.
struct ReducedArgument {
  Extended Hi;
  Extended Lo;
  unsigned Quadrant;
};

// For |x| from pi/4 up to ReductionLimit. Hi is what the reduction has always
// given (the three-part difference, rounded twice); Lo is what those two
// roundings and the three parts left out.
inline ReducedArgument ReduceModerate(Extended x) {
  const Extended shifted = x * TwoOverPi + RoundingShift;
  const Extended k = shifted - RoundingShift;
  const Extended t = (x - k * PiOver2Part1) - k * PiOver2Part2;  // exact
  const Extended q = k * PiOver2Part3;
  // The rounding of q: k times either half of the third part is exact.
  const Extended qError = (k * PiOver2Part3High - q) + k * PiOver2Part3Low;
  const Extended hi = t - q;
  // The rounding of hi, exactly (Knuth's two-sum).
  const Extended back = hi - t;
  const Extended hiError = (t - (hi - back)) + (-q - back);
  const Extended lo = (hiError - qError) - k * PiOver2Part4;
  return {hi, lo, static_cast<unsigned>(BitsOf(shifted).Significand)};
}

// For |x| from ReductionLimit up to LargeReductionLimit, from 2/pi to 256 bits
// (Payne and Hanek). Hi is cut, not rounded, to 64 bits.
ReducedArgument ReduceLarge(Extended x);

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

// Coefficients of the series of sin d and cos d - 1: (-1)^k/(2k + 1)! and
// (-1)^k/(2k)! from k = 1 on. Near a multiple of pi/2 (|Hi| below 7.5/128) the
// series take the whole reduced argument, and need six terms each beyond the
// first; elsewhere d is Hi's distance from the nearest j/128, at most 1/256,
// and four terms do.
inline constexpr Extended SineSeries[] = {
    -1.0L / 6, 1.0L / 120, -1.0L / 5040, 1.0L / 362880, -1.0L / 39916800, 1.0L / 6227020800,
};
inline constexpr Extended CosineSeries[] = {
    -1.0L / 2, 1.0L / 24, -1.0L / 720, 1.0L / 40320, -1.0L / 3628800, 1.0L / 479001600,
};
inline constexpr int NearSeriesTerms = 6;
inline constexpr int RowSeriesTerms = 4;
inline constexpr Extended RowsPerUnit = 128;

// The first terms of a series in d2 = d^2, by Horner's rule.
template <int Terms>
[[gnu::always_inline]] inline Extended Series(const Extended (&coefficients)[6], Extended d2) {
  Extended sum = coefficients[Terms - 1];
  for (int k = Terms - 2; k >= 0; --k) sum = sum * d2 + coefficients[k];
  return sum;
}

// The sine of the reduced argument when quarter is 0, its cosine when quarter
// is 1 (the cosine being the sine a quarter turn on). The result is its
// largest part plus the sum of all the smaller ones, so that only the last
// addition rounds at the result's last place: within about 0.56 ulp.
// sin(a + d) = sin a + (sin a (cos d - 1) + cos a sin d), and cos(a + d) =
// cos a + (cos a (cos d - 1) - sin a sin d), with a = j/128 from the table;
// Lo joins as Lo cos(Hi) or -Lo sin(Hi), for which a few digits are enough.
inline Extended SineOfReduced(const ReducedArgument& a, unsigned quarter) {
  const unsigned quadrant = a.Quadrant + quarter;
  // sin is odd, cos even: both from |Hi + Lo|.
  const bool negative = a.Hi < 0;
  const Extended hi = negative ? -a.Hi : a.Hi;
  const Extended lo = negative ? -a.Lo : a.Lo;
  const Extended shifted = hi * RowsPerUnit + RoundingShift;
  const Extended j = shifted - RoundingShift;
  const auto row = static_cast<int>(BitsOf(shifted).Significand & 0xFF);
  Extended value;
  if (row < SineCosineFirstRow) {
    const Extended h2 = hi * hi;
    if ((quadrant & 1) == 0) {
      value = hi + (lo + hi * h2 * Series<NearSeriesTerms>(SineSeries, h2));
    } else {
      value = 1 + (h2 * Series<NearSeriesTerms>(CosineSeries, h2) - lo * hi);
    }
  } else {
    const Extended d = hi - j * (1 / RowsPerUnit);  // exact
    const Extended d2 = d * d;
    const Extended cosMinus1 = d2 * Series<RowSeriesTerms>(CosineSeries, d2);
    const Extended sinRest = d * d2 * Series<RowSeriesTerms>(SineSeries, d2);  // sin d - d
    const SineCosineRow& t = SineCosineRows[row - SineCosineFirstRow];
    if ((quadrant & 1) == 0) {
      value =
          t.Sin.Hi + (((t.Sin.Lo + lo * t.Cos.Hi) + (t.Sin.Hi * cosMinus1 + t.Cos.Hi * sinRest)) +
                      t.Cos.Hi * d);
    } else {
      value =
          t.Cos.Hi + (((t.Cos.Lo - lo * t.Sin.Hi) + (t.Cos.Hi * cosMinus1 - t.Sin.Hi * sinRest)) -
                      t.Sin.Hi * d);
    }
  }
  if ((quadrant & 1) == 0 && negative) value = -value;
  return (quadrant & 2) != 0 ? -value : value;
}

inline Extended SineOrCosine(Extended x, unsigned quarter) {
  const Extended magnitude = std::fabs(x);
  if (magnitude <= PiOver4) return quarter == 0 ? X87Sin(x) : X87Cos(x);
  if (magnitude <= ReductionLimit) return SineOfReduced(ReduceModerate(x), quarter);
  if (magnitude < LargeReductionLimit) return SineOfReduced(ReduceLarge(x), quarter);
  return std::numeric_limits<Extended>::quiet_NaN();  // infinities, NaNs and beyond 2^63
}

// ---------------------------------------------------------------------------
// The exponential.

// e^x = 2^n * 2^(j/32) * e^r, with x = (32n + j) ln2/32 + r and |r| <= ln2/64:
// x times 32/ln2 rounded to an integer gives 32n + j. ln2/32 is held in two
// parts, the first with so few bits that (32n + j) times it is exact, so r
// comes out within half an ulp. f2xm1 computes e^r - 1 (as 2^(r/ln2) - 1)
// so small that its own error, and that of r, stay far below the result's
// last place; 2^(j/32) is held in two parts too; fscale applies 2^n exactly.
// Above ExpUpper e^x does not fit; below ExpLower it is less than half the
// smallest denormal.
inline constexpr Extended ExpUpper = 11357;
inline constexpr Extended ExpLower = -11400;
inline constexpr Extended ThirtyTwoOverLn2 = 0xb8aa3b295c17f0bcp-58L;
inline constexpr Extended Ln2Over32Part1 = 0xb17217f7d1cp-49L;  // 43 bits: times 2^20 exact
inline constexpr Extended Ln2Over32Part2 = 0xf79abc9e3b39803fp-113L;
inline constexpr Extended Log2E = 0xb8aa3b295c17f0bcp-63L;  // 1/ln2

inline Extended X87TwoToXMinus1(Extended x) {
  Extended y;
  __asm__("f2xm1" : "=t"(y) : "0"(x));
  return y;
}

// x times 2^trunc(n).
inline Extended X87Scale(Extended x, Extended n) {
  Extended y;
  __asm__("fscale" : "=t"(y) : "0"(x), "u"(n));
  return y;
}

}  // namespace x87_detail

// The sine and cosine of x, for |x| below 2^63; NaN beyond.
inline Extended Sine(Extended x) { return x87_detail::SineOrCosine(x, 0); }
inline Extended Cosine(Extended x) { return x87_detail::SineOrCosine(x, 1); }

// e^x, infinity and 0 included; NaN for NaN. The results below about
// e^-11355 are denormal.
inline Extended Exponential(Extended x) {
  using namespace x87_detail;
  if (!(x <= ExpUpper && x >= ExpLower)) {
    if (x > 0) return std::numeric_limits<Extended>::infinity();
    return x < 0 ? 0 : x;
  }
  const Extended shifted = x * ThirtyTwoOverLn2 + RoundingShift;
  const Extended k = shifted - RoundingShift;
  // 32n + j, in the significand's low bits as a two's-complement integer.
  const auto steps = static_cast<std::int32_t>(BitsOf(shifted).Significand);
  const Extended r = (x - k * Ln2Over32Part1) - k * Ln2Over32Part2;
  const Extended em1 = X87TwoToXMinus1(r * Log2E);
  const TwoPartValue& power = TwoToJOver32[steps & 31];
  return X87Scale(power.Hi + (power.Lo + power.Hi * em1), static_cast<Extended>(steps >> 5));
}

// The natural logarithm: -infinity at 0 (of either sign), NaN below 0 and
// for NaN, infinity at infinity.
Extended Logarithm(Extended x);

// fpatan: within an ulp, at a fraction of the library's cost; any argument,
// infinities included. It takes the arctangent of x / 1, popping both
// operands and leaving the result.
inline Extended Arctangent(Extended x) {
  Extended y;
  __asm__("fpatan" : "=t"(y) : "0"(Extended{1}), "u"(x) : "st(1)");
  return y;
}

// fsqrt rounds correctly: the nearest Extended to the true root. -0 gives -0.
inline Extended SquareRoot(Extended x) {
  Extended y;
  __asm__("fsqrt" : "=t"(y) : "0"(x));
  return y;
}

#include "exact_math.h"

#include <cstdint>
#include <limits>

#include "correct_rounding.h"
#include "exact_math_detail.h"
#include "exact_math_paths.h"

// Each function: its special cases first (NaNs, infinities, the ranges where
// the result is known without computing), then the fast path, and the
// accurate path when the fast one's error bound cannot decide the rounding.

namespace {

using exact_detail::Unpack;
using exact_detail::Unpacked;
using wide::Word;

std::uint64_t accuratePaths = 0;

template <typename Fast, typename Accurate>
Extended Decided(Fast fast, Accurate accurate) {
  Extended result;
  if (correct_rounding::Decide(fast(), result)) return result;
  ++accuratePaths;
  const exact_paths::AccuratePath::Result a = accurate();
  if (correct_rounding::Decide(a, result)) return result;
  // Nearer a boundary than the accurate path's 2^-173: never seen, so no
  // third path.
  return correct_rounding::RoundNearest(a);
}

constexpr Extended QuietNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Word QuietBit = Word{1} << 62;
// pi/2 and pi/4 rounded: pi/2 = 0xc90fdaa22168c234c4c6... 2^-63.
constexpr Word HalfPiSignificand = 0xc90fdaa22168c235;

Extended SineOrCosine(Extended x, unsigned quarter) {
  const ExtendedBits bits = BitsOf(x);
  const int field = bits.SignExponent & ExtendedExponentMask;
  // Infinities, NaNs and |x| from 2^63 on.
  if (field >= ExtendedExponentBias + 63) return QuietNaN;
  // Below 2^-32, sin x = x - x^3/6 + ... lies within x^3/6 < ulp(x)/4 of
  // x, and cos x within x^2/2 < 2^-65 of 1: both round to them.
  if (field < ExtendedExponentBias - 32) return quarter == 0 ? x : Extended{1};
  const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const Unpacked u = Unpack(bits);
  return Decided(
      [&] { return exact_paths::FastPath::SineOrCosine(negative, u.Significand, u.Power, quarter); },
      [&] { return exact_paths::AccuratePath::SineOrCosine(negative, u.Significand, u.Power, quarter); });
}

}  // namespace

Extended Sine(Extended x) { return SineOrCosine(x, 0); }
Extended Cosine(Extended x) { return SineOrCosine(x, 1); }

Extended Exponential(Extended x) {
  if (!(x <= ExponentialUpper && x >= ExponentialLower)) {
    if (x > 0) return Infinity;
    return x < 0 ? 0 : x;
  }
  const ExtendedBits bits = BitsOf(x);
  const int field = bits.SignExponent & ExtendedExponentMask;
  // |x| < 2^-65: e^x lies strictly between the midpoints 1 - 2^-65 and
  // 1 + 2^-64 around 1.
  if (field < ExtendedExponentBias - 65) return 1;
  const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const int power = field - ExtendedExponentBias + 1;
  return Decided([&] { return exact_paths::FastPath::Exponential(negative, bits.Significand, power); },
                 [&] { return exact_paths::AccuratePath::Exponential(negative, bits.Significand, power); });
}

Extended Logarithm(Extended x) {
  if (!(x > 0)) return x == 0 ? -Infinity : QuietNaN;
  if (x == Infinity) return x;
  if (x == 1) return 0;
  const Unpacked u = Unpack(BitsOf(x));
  // x in (1 - 2^-13, 1 + 2^-13): u = x - 1 or 1 - x, exact in a word.
  if (u.Power == 1 && u.Significand < ExtendedIntegerBit + (ExtendedIntegerBit >> 13)) {
    const Word above = (u.Significand - ExtendedIntegerBit) << 1;
    return Decided([&] { return exact_paths::FastPath::LogarithmNearOne(false, above); },
                   [&] { return exact_paths::AccuratePath::LogarithmNearOne(false, above); });
  }
  if (u.Power == 0 && u.Significand > ~Word{0} - (~Word{0} >> 13)) {
    const Word below = 0 - u.Significand;
    return Decided([&] { return exact_paths::FastPath::LogarithmNearOne(true, below); },
                   [&] { return exact_paths::AccuratePath::LogarithmNearOne(true, below); });
  }
  const int e = u.Power - 1;  // x = (m / 2^63) 2^e
  return Decided([&] { return exact_paths::FastPath::Logarithm(u.Significand, e); },
                 [&] { return exact_paths::AccuratePath::Logarithm(u.Significand, e); });
}

Extended Arctangent(Extended x) {
  ExtendedBits bits = BitsOf(x);
  const int field = bits.SignExponent & ExtendedExponentMask;
  const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const std::uint16_t sign = negative ? ExtendedSignBit : 0;
  if (field == ExtendedExponentSpecial && (bits.Significand << 1) != 0)
    return ExtendedFromBits(bits.SignExponent, bits.Significand | QuietBit);
  // Below 2^-32, atan x = x - x^3/3 + ... rounds to x. From 2^66 on, and at
  // infinity, pi/2 - atan(1/x) lies within 2^-66 below pi/2, which is 0.766
  // ulp above 0xc90fdaa22168c234 2^-63: it rounds up to ...c235.
  if (field < ExtendedExponentBias - 32) return x;
  if (field >= ExtendedExponentBias + 66)
    return ExtendedFromBits(sign | ExtendedExponentBias, HalfPiSignificand);
  const int power = field - ExtendedExponentBias + 1;
  if (power == 1 && bits.Significand == ExtendedIntegerBit)  // atan 1 = pi/4
    return ExtendedFromBits(sign | (ExtendedExponentBias - 1), HalfPiSignificand);
  return Decided(
      [&] { return exact_paths::FastPath::Arctangent(negative, bits.Significand, power); },
      [&] { return exact_paths::AccuratePath::Arctangent(negative, bits.Significand, power); });
}

std::uint64_t AccuratePathsTaken() { return accuratePaths; }

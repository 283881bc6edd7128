#include "exact_math.h"

#include <cstdint>
#include <limits>

#include "correct_rounding.h"
#include "exact_math_detail.h"
#include "exact_math_paths.h"
#include "exact_math_widening.h"

// Each function: its special cases first (NaNs, infinities, the ranges where
// the result is known without computing), then the fast path, the accurate
// path when the fast one's error bound cannot decide the rounding, and the
// last path (exact_math_widening.h) when the accurate one cannot either.

namespace {

using exact_detail::Unpack;
using exact_detail::Unpacked;
using wide::Word;

std::uint64_t accuratePaths = 0;

// path.template operator()<P>() computes the function on path P: the fast
// path, the accurate one, and WidePath<N> at growing widths.
// The rare rest, kept out of line so that the common case stays small.
template <typename Path>
[[gnu::noinline]] Extended FromTheAccuratePath(const Path& path) {
  ++accuratePaths;
  Extended result;
  if (correct_rounding::Decide(path.template operator()<exact_paths::AccuratePath>(), result)) return result;
  return exact_widening::Widened<6>(path);
}

template <typename Path>
Extended Decided(const Path& path) {
  Extended result;
  if (correct_rounding::Decide(path.template operator()<exact_paths::FastPath>(), result)) return result;
  return FromTheAccuratePath(path);
}

// How a function's paths run: all in turn, or, for the tests, the last path
// alone from 2 or 6 words.
struct AllPaths {
  template <typename Path>
  Extended operator()(const Path& path) const {
    return Decided(path);
  }
};
struct LastPathOnly {
  int Words;
  int WidestStatic;
  template <typename Path>
  Extended operator()(const Path& path) const {
    return Words <= 2 ? exact_widening::Widened<2>(path, WidestStatic) : exact_widening::Widened<6>(path, WidestStatic);
  }
};
// Every path's approximation kept, for the tests; the result is not used.
struct EveryPath {
  PathApproximations& Kept;
  bool& Computed;
  template <typename Path>
  Extended operator()(const Path& path) const {
    Kept.Fast = path.template operator()<exact_paths::FastPath>();
    Kept.Accurate = path.template operator()<exact_paths::AccuratePath>();
    Kept.Wide = path.template operator()<exact_paths::WidePath<6>>();
    Computed = true;
    return 0;
  }
};

constexpr Extended QuietNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Word QuietBit = Word{1} << 62;
// pi/2 and pi/4 rounded: pi/2 = 0xc90fdaa22168c234c4c6... 2^-63.
constexpr Word HalfPiSignificand = 0xc90fdaa22168c235;

template <typename Run>
Extended SineOrCosine(Extended x, unsigned quarter, const Run& run) {
  const ExtendedBits bits = BitsOf(x);
  const int field = bits.SignExponent & ExtendedExponentMask;
  // Infinities, NaNs and |x| from 2^63 on.
  if (field >= ExtendedExponentBias + 63) return QuietNaN;
  // Below 2^-32, sin x = x - x^3/6 + ... lies within x^3/6 < ulp(x)/4 of
  // x, and cos x within x^2/2 < 2^-65 of 1: both round to them.
  if (field < ExtendedExponentBias - 32) return quarter == 0 ? x : Extended{1};
  const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const Unpacked u = Unpack(bits);
  return run([&]<typename P>() { return P::SineOrCosine(negative, u.Significand, u.Power, quarter); });
}

template <typename Run>
Extended ExponentialBy(Extended x, const Run& run) {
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
  return run([&]<typename P>() { return P::Exponential(negative, bits.Significand, power); });
}

template <typename Run>
Extended LogarithmBy(Extended x, const Run& run) {
  if (!(x > 0)) return x == 0 ? -Infinity : QuietNaN;
  if (x == Infinity) return x;
  if (x == 1) return 0;
  const Unpacked u = Unpack(BitsOf(x));
  // x in (1 - 2^-13, 1 + 2^-13): u = x - 1 or 1 - x, exact in a word.
  if (u.Power == 1 && u.Significand < ExtendedIntegerBit + (ExtendedIntegerBit >> 13)) {
    const Word above = (u.Significand - ExtendedIntegerBit) << 1;
    return run([&]<typename P>() { return P::LogarithmNearOne(false, above); });
  }
  if (u.Power == 0 && u.Significand > ~Word{0} - (~Word{0} >> 13)) {
    const Word below = 0 - u.Significand;
    return run([&]<typename P>() { return P::LogarithmNearOne(true, below); });
  }
  const int e = u.Power - 1;  // x = (m / 2^63) 2^e
  return run([&]<typename P>() { return P::Logarithm(u.Significand, e); });
}

template <typename Run>
Extended ArctangentBy(Extended x, const Run& run) {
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
  return run([&]<typename P>() { return P::Arctangent(negative, bits.Significand, power); });
}

}  // namespace

Extended Sine(Extended x) { return SineOrCosine(x, 0, AllPaths{}); }
Extended Cosine(Extended x) { return SineOrCosine(x, 1, AllPaths{}); }
Extended Exponential(Extended x) { return ExponentialBy(x, AllPaths{}); }
Extended Logarithm(Extended x) { return LogarithmBy(x, AllPaths{}); }
Extended Arctangent(Extended x) { return ArctangentBy(x, AllPaths{}); }

namespace {

template <typename Runner>
Extended RunBy(ExactFunction function, Extended x, const Runner& run) {
  switch (function) {
    case ExactFunction::Sine: return SineOrCosine(x, 0, run);
    case ExactFunction::Cosine: return SineOrCosine(x, 1, run);
    case ExactFunction::Exponential: return ExponentialBy(x, run);
    case ExactFunction::Logarithm: return LogarithmBy(x, run);
    case ExactFunction::Arctangent: return ArctangentBy(x, run);
  }
  return QuietNaN;
}

}  // namespace

Extended ByLastPath(ExactFunction function, Extended x, int startWords) {
  return ByLastPath(function, x, startWords, exact_widening::WidestStaticWords);
}
Extended ByLastPath(ExactFunction function, Extended x, int startWords, int widestStaticWords) {
  return RunBy(function, x, LastPathOnly{startWords, widestStaticWords});
}

bool ApproximationsOf(ExactFunction function, Extended x, PathApproximations& approximations) {
  bool computed = false;
  RunBy(function, x, EveryPath{approximations, computed});
  return computed;
}

std::uint64_t AccuratePathsTaken() { return accuratePaths; }
std::uint64_t LastPathsTaken() { return exact_widening::lastPaths; }
int LastPathDecidedWords() { return exact_widening::decidedWords; }

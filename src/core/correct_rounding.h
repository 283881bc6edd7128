#pragma once
// Rounding an approximation whose error is known: the step every correctly
// rounded function ends with. The approximation is a sign, a power of two and
// a WideFraction significand in [1/2, 1), and the true value lies within
// Error units of the significand's last word. If every value in that interval
// rounds to the same Extended (to nearest, ties to even, denormals and
// overflow included), that Extended is the correctly rounded true value, and
// Decide gives it; otherwise the caller computes again, more precisely.
//
// Why one interval test is enough: rounding is monotonic, so if both ends of
// [s - Error, s + Error] round alike, so does everything between. An end that
// falls below 1/2, into the next binade down, is still rounded on the grid of
// s's binade; that grid is twice as coarse, but the end lies within 2^-66 of
// 1/2 (every Error here is far below that), and so do all the values between
// it and 1/2, and all of them round to 1/2 on either grid.

#include <cstdint>

#include "extended.h"
#include "wide_fraction.h"

namespace correct_rounding {

using wide::WideFraction;
using wide::Word;

// An error so large that nothing can be decided from it: the approximation
// failed (a reduction without enough bits) and the next path must run.
inline constexpr Word Undecidable = Word{1} << 62;

// error 2^shift, saturated: a bound that would reach Undecidable (or wrap
// past 2^64) is Undecidable, so no scaling of an error can make it small.
inline constexpr Word ScaledError(Word error, int shift) {
  if (shift >= 62 || error >= (Undecidable >> shift)) return Undecidable;
  return error << shift;
}

template <int N>
struct Approximation {
  bool Negative;
  int Exponent;  // the value is Significand * 2^Exponent
  WideFraction<N> Significand;
  Word Error;  // in units of the significand's last word
};

// An integer below 2^65: Carry * 2^64 + Units.
struct Rounded {
  Word Units;
  bool Carry;
  friend bool operator==(const Rounded&, const Rounded&) = default;
};

// (one + f) * 2^keep rounded to an integer, ties to even, for keep <= 64.
template <int N>
Rounded RoundAt(const WideFraction<N>& f, bool one, int keep) {
  if (keep < 0) {
    // Below a half, or a half plus f/2 when keep is -1 and one is set: a tie
    // (f zero) goes to 0, the even integer.
    if (keep < -1 || !one) return {0, false};
    return {f.IsZero() ? Word{0} : Word{1}, false};
  }
  Rounded r{0, false};
  if (keep == 64) {
    r = {f.W[0], one};
  } else {
    r.Units = (keep == 0 ? Word{0} : f.W[0] >> (64 - keep)) | (one ? Word{1} << keep : 0);
  }
  WideFraction<N> rest = wide::ShiftedLeft(f, keep);  // what rounding drops, as a fraction
  const bool half = rest.TopBitSet();
  rest.W[0] &= ~(Word{1} << 63);
  if (half && (!rest.IsZero() || (r.Units & 1) != 0) && ++r.Units == 0) r.Carry = true;
  return r;
}

// The Extended of a rounded significand at a biased exponent (below 1 for
// the denormals, whose significand rounding may carry into the smallest
// normal's integer bit); infinity beyond the largest finite value.
inline Extended Assemble(bool negative, int biased, Rounded r) {
  const std::uint16_t sign = negative ? ExtendedSignBit : 0;
  if (biased < 1)
    return ExtendedFromBits(static_cast<std::uint16_t>(sign | (r.Units >> 63)), r.Units);
  Word significand = r.Units;
  if (r.Carry) {
    significand = ExtendedIntegerBit;
    ++biased;
  }
  if (biased >= ExtendedExponentSpecial)
    return ExtendedFromBits(sign | ExtendedExponentSpecial, ExtendedIntegerBit);
  return ExtendedFromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

// How many of the significand's top bits the Extended keeps: 64 for a
// normal, fewer for a denormal (its last bit is worth 2^-16445), none or
// less below a quarter of that.
inline int KeptBits(int biased) { return biased >= 1 ? 64 : 63 + biased; }

// The value's Extended exponent field, were it normal: s in [1/2, 1) times
// 2^e is (s 2^64) 2^(e - 64), and a field F stands for 2^(F - 16383 - 63).
inline int BiasedExponent(int exponent) { return exponent + ExtendedExponentBias - 1; }

// The correctly rounded value when the interval decides it; false if not.
template <int N>
bool Decide(const Approximation<N>& a, Extended& result) {
  if (a.Error >= Undecidable) return false;
  const int biased = BiasedExponent(a.Exponent);
  const int keep = KeptBits(biased);
  WideFraction<N> low = a.Significand, high = a.Significand;
  wide::SubtractUnits(low, a.Error);  // no wrap: the significand is at least 1/2
  const bool highCarry = wide::AddUnits(high, a.Error);
  const Rounded down = RoundAt(low, false, keep);
  const Rounded up = RoundAt(high, highCarry, keep);
  if (!(down == up)) return false;
  result = Assemble(a.Negative, biased, up);
  return true;
}

#if defined(__SIZEOF_INT128__)
// The same test for two words and a normal result, in 128-bit integers:
// adding half a unit of the 64th bit and cutting rounds to nearest, so both
// ends of the interval, the lower one taken a unit lower still so that a
// midpoint on it also fails, must cut to the same 64 bits (or both carry).
inline bool Decide(const Approximation<2>& a, Extended& result) {
  const int biased = BiasedExponent(a.Exponent);
  if (a.Error >= Undecidable || biased < 1) return Decide<2>(a, result);
  using wide::DoubleWord;
  constexpr DoubleWord Half = DoubleWord{1} << 63;
  const DoubleWord s = wide::Joined(a.Significand);
  const DoubleWord low = s - a.Error - 1 + Half;  // s - Error - 1 cannot wrap: s >= 2^127
  const DoubleWord high = s + a.Error + Half;
  const bool lowCarry = low < Half, highCarry = high < s;
  if (lowCarry != highCarry || static_cast<Word>(low >> 64) != static_cast<Word>(high >> 64))
    return false;
  result = Assemble(a.Negative, biased, {static_cast<Word>(high >> 64), highCarry});
  return true;
}
#endif

}  // namespace correct_rounding

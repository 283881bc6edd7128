#pragma once
// What the fast and the accurate paths of the correctly rounded functions
// share: taking an Extended apart, exact products with the tables' long
// constants, normalizing a fraction, and moving values between Extended and
// WideFraction.

#include <bit>
#include <cstdint>
#include <vector>
#include <type_traits>

#include "correct_rounding.h"
#include "exact_math_tables.h"
#include "extended.h"
#include "wide_fraction.h"

namespace exact_detail {

namespace tables = exact_tables;

using correct_rounding::Approximation;
using wide::WideFraction;
using wide::Word;

// The most significant word first, as a fraction: m / 2^64.
template <int N>
WideFraction<N> FromWord(Word m) {
  WideFraction<N> f{};
  f.W[0] = m;
  return f;
}

// The significand of a finite nonzero x with its first bit on top (a
// denormal's moved up), and the power with |x| = m / 2^64 * 2^power.
struct Unpacked {
  Word Significand;
  int Power;
};
inline Unpacked Unpack(const ExtendedBits& bits) {
  const int field = bits.SignExponent & ExtendedExponentMask;
  if (field != 0) return {bits.Significand, field - ExtendedExponentBias + 1};
  const int lead = std::countl_zero(bits.Significand);
  return {bits.Significand << lead, 2 - ExtendedExponentBias - lead};
}

// Bits [position, position + 64) of a little-endian multi-word integer;
// zeros outside it. An array, or a run-time width's words (the same steps:
// the array's kept apart so that it stays as small for the inliner).
template <int M>
Word BitsAt(const Word (&words)[M], int position) {
  const int index = position >> 6, shift = position & 63;  // floor division
  const Word low = index >= 0 && index < M ? words[index] : 0;
  const Word high = index + 1 >= 0 && index + 1 < M ? words[index + 1] : 0;
  return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
}
inline Word BitsAt(const std::vector<Word>& words, int position) {
  const int index = position >> 6, shift = position & 63, m = static_cast<int>(words.size());
  const Word low = index >= 0 && index < m ? words[index] : 0;
  const Word high = index + 1 >= 0 && index + 1 < m ? words[index + 1] : 0;
  return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
}

// m times the first W words of a fraction, exactly: W + 1 little-endian words
// (wide::Words<W + 1>) whose value is m * fraction * 2^(64W).
template <int W, typename Fraction>
void MultiplyByFraction(Word m, const Fraction& fraction, wide::Words<W + 1>& product) {
  if constexpr (std::is_array_v<Fraction>) static_assert(W <= std::extent_v<Fraction>);
  const int w = wide::Width<W>();
  Word carry = 0;
  for (int i = w - 1; i >= 0; --i) {
    const wide::WordProduct p = wide::MultiplyWords(m, fraction[i]);
    const int at = w - 1 - i;
    product[at] = p.Low + carry;
    carry = p.High + (product[at] < carry);
  }
  product[w] = carry;
}

// A fraction normalized: its first bit moved to the top, the shift recorded
// in the exponent and the error (in the fraction's units) scaled with it. A
// fraction with 40 or more leading zeros has lost too much to be decided.
template <int N>
Approximation<N> Normalized(bool negative, const WideFraction<N>& f, Word error) {
  const int lead = wide::LeadingZeros(f);
  if (lead >= 40) return {negative, 0, FromWord<N>(ExtendedIntegerBit), correct_rounding::Undecidable};
  return {negative, -lead, wide::ShiftedLeft(f, lead), correct_rounding::ScaledError(error, lead)};
}

// 1 + v with v the fraction that wrapped past 1, halved into [1/2, 1): one
// more unit of error, for the bit shifted out.
template <int N>
WideFraction<N> HalfOfOnePlus(const WideFraction<N>& v) {
  WideFraction<N> half = wide::ShiftedRight(v, 1);
  half.W[0] |= ExtendedIntegerBit;
  return half;
}

// 2^-63, 2^-64, ... 2^-190, exactly: the scales ToExtended multiplies by.
inline constexpr auto PowersOfTwoFrom63 = [] {
  struct Powers {
    Extended Value[128];
  } powers{};
  Extended p = 0x1p-63L;
  for (Extended& v : powers.Value) {
    v = p;
    p *= 0.5L;
  }
  return powers;
}();

// A fraction's first 63 significant bits as an Extended, the rest cut:
// relatively within 2^-62 below it. Built by a signed conversion and an exact
// scaling rather than from bits: a value written to memory in two parts and
// read back whole stalls the x87 load for longer than the arithmetic takes,
// and 63 bits convert without the unsigned conversion's correction.
template <int N>
[[gnu::always_inline]] inline Extended ToExtended(const WideFraction<N>& f) {
  const int lead = wide::LeadingZeros(f);
  if (lead >= 128) return 0;
  const auto top = static_cast<std::int64_t>(wide::ShiftedLeft(f, lead).W[0] >> 1);
  return static_cast<Extended>(top) * PowersOfTwoFrom63.Value[lead];
}

// A non-negative Extended below 1 as a fraction, cut below the last word.
template <int N>
[[gnu::always_inline]] inline WideFraction<N> FractionOf(Extended v) {
  const ExtendedBits bits = BitsOf(v);
  const int field = bits.SignExponent & ExtendedExponentMask;
  // v = significand / 2^64 * 2^(field - 16382), field 0 counting as 1.
  const int shift = ExtendedExponentBias - 1 - (field == 0 ? 1 : field);
  return wide::ShiftedRight(FromWord<N>(bits.Significand), shift);
}

// ---------------------------------------------------------------------------

// 1 / (1 + f) for a fraction f > 0, as a fraction in (1/2, 1): a first guess
// from Extended's correctly rounded operations (f cut to 63 bits, then 1 + f
// and the quotient rounded: relatively within 1.5 2^-63), then Newton's steps y' = y + y (1 - (1 + f) y), each
// squaring the relative error and adding under 4N + 2 units: with N - 1
// steps, within 12N units (the first step leaves 2^-124.8 of the guess's
// 1.5 2^-63, 9 units of 2^-128).
template <int N>
WideFraction<N> Reciprocal(const WideFraction<N>& f) {
  const ExtendedBits guess = BitsOf(1 / (1 + ToExtended(f)));
  // Below 1, the quotient's field is 16382 and its significand the fraction;
  // at 1 (f under 2^-63), 1 - 2^-64 is as good a guess.
  WideFraction<N> y = FromWord<N>(
      (guess.SignExponent & ExtendedExponentMask) == ExtendedExponentBias - 1 ? guess.Significand
                                                                               : ~Word{0});
  for (int step = 1; step < wide::Width<N>(); ++step) {
    WideFraction<N> product = y;
    const bool above = wide::AddTo(product, wide::Product(f, y));  // (1 + f) y, mod 1
    if (above) {
      wide::SubtractFrom(y, wide::Product(y, product));
    } else {
      wide::AddTo(y, wide::Product(y, wide::Complement(product)));
    }
  }
  return y;
}

}  // namespace exact_detail

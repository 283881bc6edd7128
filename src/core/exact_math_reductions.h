#pragma once
// The argument reductions of the correctly rounded functions, one for each,
// shared by the fast path (two words, exact_math_fast.cpp) and the accurate
// and last paths (three words and more, exact_math_accurate.cpp), and
// parameterised by the width: the paths differ only in how they evaluate
// what the reductions leave.

#include <bit>
#include <cstdint>

#include "correct_rounding.h"
#include "exact_math_detail.h"
#include "exact_math_tables.h"
#include "wide_fraction.h"

namespace exact_reductions {

// Each reduction runs once per call of the fast path, and is inlined there:
// a call and a returned structure cost as much as its arithmetic.

using correct_rounding::Approximation;
using exact_detail::BitsAt;
using exact_detail::FromWord;
using exact_detail::MultiplyByFraction;
using wide::WideFraction;
using wide::Word;

// ---------------------------------------------------------------------------
// Sine and cosine: x = Quadrant pi/2 + r, |r| <= pi/4.

template <int N>
struct Reduced {
  Approximation<N> R;  // r: its sign, and its size relative to its own magnitude
  unsigned Quadrant;
};

// Below 0.78125 (0xc8 2^-8, under pi/4) r is x itself.
inline constexpr Word ReductionStart = 0xC800000000000000;

// |x| = m / 2^64 * 2^power with power from 0 to 63, by the product of m and
// 2/pi's first Words words (Payne and Hanek): x 2/pi = p 2^(power - 64Words - 64).
// Those words are within two units of their last word (cut, or computed).
// The fraction of the quarter turn is kept to F words, so that up to
// 64 (F - N) of its leading bits may cancel.
template <int N, int Words, int F, typename TwoOverPi>
[[gnu::always_inline]] inline Reduced<N> PayneHanek(Word m, int power, const TwoOverPi& twoOverPi, const WideFraction<N>& piOver4) {
  const int width = wide::Width<N>(), words = wide::Width<Words>(), fWords = wide::Width<F>();
  wide::Words<Words + 1> p;
  MultiplyByFraction<Words>(m, twoOverPi, p);
  const int b = 64 * words + 64 - power;  // the binary point, bit b of p
  unsigned quadrant = static_cast<unsigned>(BitsAt(p, b));
  // The fraction to F words; under 2^(64 - 64 Words) from the true one
  // (2/pi's two units, times |x| < 2^63), plus the bits cut below.
  WideFraction<F> f;
  for (int i = 0; i < fWords; ++i) f.W[i] = BitsAt(p, b - 64 * (i + 1));
  const bool backward = f.TopBitSet();  // nearer the next multiple of pi/2
  if (backward) {  // 1 - f: every bit flipped, and a unit added
    ++quadrant;
    for (Word& w : f.W) w = ~w;
    wide::AddUnits(f, 1);
  }
  const int lead = f.W[0] != 0 ? std::countl_zero(f.W[0]) : wide::LeadingZeros(f);
  // That error in units of the normalized fraction's N-th word: 2^(64 -
  // 64 Words + 64N + lead), and the unit cut; beyond 2^40 it decides nothing.
  const int errorPower = 64 * width - 64 * words + 64 + lead;
  if (lead > 64 * (fWords - width) || errorPower > 40)
    return {{backward, 0, FromWord<N>(ExtendedIntegerBit), correct_rounding::Undecidable}, quadrant};
  // Its first N words normalized (the common case, under 64 lost bits,
  // without moving words).
  WideFraction<N> top;
  if (lead == 0) {
    top = WideFraction<N>::From(f.W);
  } else if (lead < 64) {
    for (int i = 0; i < width; ++i) top.W[i] = f.W[i] << lead | f.W[i + 1] >> (64 - lead);
  } else {
    top = WideFraction<N>::From(wide::ShiftedLeft(f, lead).W);
  }
  const Word fError = 2 + (errorPower >= 0 ? Word{1} << errorPower : 0);
  // r = f pi/2 = (normalized f) (pi/4) 2^(1 - lead): within fError, the
  // product's 2N and the table's unit.
  WideFraction<N> s = wide::Product(top, piOver4);
  int exponent = 1 - lead;
  Word error = fError + 2 * width + 2;
  if (!s.TopBitSet()) {
    s = wide::ShiftedLeft(s, 1);
    --exponent;
    error = correct_rounding::ScaledError(error, 1);
  }
  return {{backward, exponent, s, error}, quadrant};
}

// sin x (quarter 0) or cos x (quarter 1) for |x| = m / 2^64 * 2^power, at
// least 2^-32 and below 2^63: reduce (by reduce(m, power) from 0.78125 on),
// evaluate(r, cosine) gives sin |r| or cos |r|, and the sign rule.
template <int N, typename Reduce, typename Evaluate>
[[gnu::always_inline]] inline Approximation<N> SineOrCosine(bool negative, Word m, int power, unsigned quarter, const Reduce& reduce,
                              const Evaluate& evaluate) {
  Reduced<N> reduced;
  if (power < 0 || (power == 0 && m < ReductionStart)) {
    reduced = {{false, power, FromWord<N>(m), 0}, 0};
  } else {
    reduced = reduce(m, power);
    if (reduced.R.Error >= correct_rounding::Undecidable) return reduced.R;
  }
  const unsigned quadrant = reduced.Quadrant + quarter;
  const bool cosine = (quadrant & 1) != 0;
  Approximation<N> a = evaluate(reduced.R, cosine);
  // sin(-r) = -sin r; the second half turn negates; sin(-x) = -sin x.
  bool resultNegative = (quadrant & 2) != 0;
  if (!cosine && reduced.R.Negative) resultNegative = !resultNegative;
  if (quarter == 0 && negative) resultNegative = !resultNegative;
  a.Negative = resultNegative;
  return a;
}

// ---------------------------------------------------------------------------
// The exponential: x = (256 n + j) ln2/256 + f ln2/256, 0 <= f < 1.

// |x| = m / 2^64 * 2^power, 2^-65 <= |x| <= 11400 < 2^14: t = |x| 256/ln2 =
// m ExpScale 2^(power + 9 - 64) from the exact product p = m ExpScale
// 2^(64 ScaleWords), ExpScale = 256/ln2 / 2^9 to ScaleWords words (its error,
// a unit of the last word or a few, times |x| < 2^14, is far below f's unit).
// Gives n and j (e^x = 2^n 2^(j/256) e^r) and f below the true fraction by
// under a unit; through references, which keep them in registers.
template <int N, int ScaleWords, typename ExpScale>
[[gnu::always_inline]] inline void ExponentialSteps(bool negative, Word m, int power, const ExpScale& expScale,
                                                    int& n, int& j, WideFraction<N>& f) {
  wide::Words<ScaleWords + 1> p;
  MultiplyByFraction<ScaleWords>(m, expScale, p);
  const int b = 64 * wide::Width<ScaleWords>() + 55 - power;  // t's binary point: bit b of p
  std::int64_t k = static_cast<std::int64_t>(BitsAt(p, b) & 0xFFFFFF);
  for (int i = 0; i < wide::Width<N>(); ++i) f.W[i] = BitsAt(p, b - 64 * (i + 1));
  if (negative) {  // t -> -t: floor(-t) = -k - 1 and the fraction 1 - f
    k = f.IsZero() ? -k : -k - 1;
    f = wide::Complement(f);
  }
  j = static_cast<int>(k & 255);
  n = static_cast<int>((k - j) / 256);
}

// ---------------------------------------------------------------------------
// The logarithm: ln x = e ln2 - ln c1 - ln c2 + ln(1 + r2), x = 2^e m,
// m c1 c2 = 1 + r2 exactly.

struct LogarithmReduced {
  int I;  // c1 = LogC1[I] / 2^11
  int J;  // c2 = LogC2[J] / 2^20
  Word R2[2];  // r2 < 2^-12.9, exact in two words
};

// m / 2^63 in [1, 2).
[[gnu::always_inline]] inline LogarithmReduced LogarithmSteps(Word m) {
  namespace tables = exact_tables;
  // First step: m c1 = 1 + r1, as p1 = m C1 in units of 2^-74; r1 < 2^-6.8.
  const int i = static_cast<int>((m >> 56) & 127);
  const wide::WordProduct p1 = wide::MultiplyWords(m, tables::LogC1[i]);
  // Second step: row j of r1 in 2^-13 steps; p2 = p1 C2 in units of 2^-94.
  const int j = static_cast<int>(((p1.High - 1024) << 3) | (p1.Low >> 61));
  const wide::WordProduct low = wide::MultiplyWords(p1.Low, tables::LogC2[j]);
  const Word high = p1.High * tables::LogC2[j] + low.High - (Word{1} << 30);
  // r2 = (high 2^64 + low) 2^-94.
  return {i, j, {(high << 34) | (low.Low >> 30), low.Low << 34}};
}

// e ln2 + ln m for ln m in [0, ln2) within lnError units: e ln2 exactly from
// ln2's L words (their error, a few units of the last, times |e| < 2^15,
// stays far below a unit of N words), cut to N words (one more unit). The
// result is at least 2^-13 (x outside the near-one range), so Normalized
// shifts the error by at most 13 places.
template <int N, int L>
[[gnu::always_inline]] inline Approximation<N> LogarithmAssembled(int e, const WideFraction<L>& ln2, const WideFraction<N>& lnm, Word error) {
  static_assert(L > N);
  const bool negative = e < 0;
  WideFraction<L> eLn2;
  Word integer = wide::MultiplySmall(ln2, static_cast<Word>(negative ? -e : e), eLn2);
  WideFraction<N> sum = WideFraction<N>::From(eLn2.W);
  if (!negative) {
    integer += wide::AddTo(sum, lnm);
  } else {  // -(|e| ln2 - ln m), positive inside as ln m < ln2
    integer -= wide::SubtractFrom(sum, lnm);
  }
  if (integer == 0) return exact_detail::Normalized(negative, sum, error);
  const int width = std::bit_width(integer);  // up to 14
  WideFraction<N> s = wide::ShiftedRight(sum, width);
  s.W[0] |= integer << (64 - width);
  return {negative, width, s, error};
}

}  // namespace exact_reductions

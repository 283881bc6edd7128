#include "exact_math_paths.h"

#include <bit>
#include <cstdint>

#include "exact_math_constants.h"
#include "exact_math_detail.h"
#include "exact_math_reductions.h"
#include "exact_math_tables.h"
#include "wide_fraction.h"

// Error bounds below are in units of the last word of the fraction they are
// attached to, and N is the number of words, 3 here. The building blocks'
// own bounds (wide_fraction.h):
//   Product        below the true product by under 2N units;
//   Series         within 2N + 2 units, plus the series' cut tail, which the
//                  term counts below keep under one unit;
//   a table value  within one unit (rounded at 192 bits).
// Each function's total is summed with every propagated error and then
// doubled or more for the Error it reports, the named bounds below: the
// rounding test only needs a true bound. Relative to a significand in
// [1/2, 1), E units are at most E 2^(1 - 64N).

namespace exact_paths {

namespace {

using Result = AccuratePath::Result;

using namespace exact_detail;


// The bounds, in units of the reported significand's last word, for N words
// (each the sum of its function's steps below, doubled):
// e^x: 7N + 5 and the carry's unit: 2^-185 relative at three words.
constexpr Word ExponentialError(int n) { return 16 * n; }
// ln(1 -+ u), relatively: 4N + 3, twice that when shifted.
constexpr Word LogarithmNearOneError(int n) { return 16 * n; }
// ln x: 4N + 4 absolute, scaled by up to 2^13 by Normalized: 2^-173
// relative at three words, the largest of the accurate bounds.
constexpr Word LogarithmError(int n) { return 8 * n + 8; }
// sin r for |r| < 2^-6, relatively: 4N + 2 and r's error.
constexpr Word SmallSineError(int n) { return 8 * n + 4; }
// cos r for |r| < 2^-6: 4N + 3 and r's error times 2^-6.
constexpr Word SmallCosineError(int n) { return 8 * n + 8; }
// sin(a + d), cos(a + d): 12N + 7 and d's error, scaled by up to 2^6.
constexpr Word TableSineCosineError(int n) { return 24 * n + 16; }
// atan x, |x| < 2^-7, relatively: 8N + 2, twice that when shifted.
constexpr Word SmallArctangentError(int n) { return 16 * n; }
// atan u, u a fraction: 12N + 8, scaled by up to 2^7.
constexpr Word FractionArctangentError(int n) { return 2 * (12 * n + 8) + 2; }
// pi/2 - atan(1/x): the reciprocal's 12N + 1 and atan's 12N + 9, halved.
constexpr Word InverseArctangentError(int n) { return 2 * (24 * n + 10) + 2; }


// ---------------------------------------------------------------------------
// The exponential: e^x = 2^n 2^(j/256) e^r, x = (256n + j) ln2/256 + r,
// 0 <= r < ln2/256.

// |x| = m 2^power with |x| <= 11400 < 2^14, so power <= 14 - ... and |x| at
// least 2^-65, so power >= -64.
template <class C, int N = C::Words>
Approximation<N> ExpApproximation(const C& c, bool negative, Word m, int power) {
  // f below the true fraction by under a unit (exact_math_reductions.h).
  int n, j;
  WideFraction<N> f;
  exact_reductions::ExponentialSteps<N, N + 1>(negative, m, power, c.ExpScale, n, j, f);
  // r within 2N + 3 units (f's unit, the table's, the product's 2N).
  const WideFraction<N> r = wide::Product(f, c.Ln2Over256());
  // e^r - 1 = r + r^2 S(r): within (2N + 3) + (2N) + (2N + 2) / 2 units.
  const WideFraction<N> s = c.ExpSeries(r);
  const WideFraction<N> em1 = wide::Sum(r, wide::Product(wide::Product(r, r), s));
  // 2^(j/256) e^r / 2 = H + H (e^r - 1): within 1 + 2N + (5N + 4) units.
  const WideFraction<N> h = c.HalfTwoToJOver256(j);
  WideFraction<N> v = h;
  const bool carry = wide::AddTo(v, wide::Product(h, em1));
  // e^x = v 2^(n + 1), v in [1/2, 1) or, with the carry, 1 + v.
  const Word error = ExponentialError(wide::Width<N>());
  if (!carry) return {false, n + 1, v, error};
  WideFraction<N> half = wide::ShiftedRight(v, 1);
  half.W[0] |= ExtendedIntegerBit;
  return {false, n + 2, half, error};
}

// ---------------------------------------------------------------------------
// The logarithm: ln x = e ln2 + ln m with x = 2^e m, m in [1, 2);
// ln m = -ln c1 - ln c2 + ln(1 + r2), with m c1 c2 = 1 + r2 exactly.

// ln(1 + u) or ln(1 - u) for u = m / 2^64 * 2^-lead below 2^-13, relatively:
// u (1 - u L(u)) and u (1 + u L'(u)). Within 4N + 3 units of the significand
// (u exact; u L(u) within 2N + (2N + 2) 2^-13; the product by the normalized
// u within 2N more), doubled, and doubled again if it is shifted.
template <class C, int N = C::Words>
Approximation<N> LogNearOne(const C& c, bool below, Word u) {
  const int lead = std::countl_zero(u);
  const WideFraction<N> uf = FromWord<N>(u);
  const WideFraction<N> normalized = FromWord<N>(u << lead);
  WideFraction<N> s = normalized;
  if (!below) {
    const WideFraction<N> l = c.LogSeries(uf, true);
    wide::SubtractFrom(s, wide::Product(normalized, wide::Product(uf, l)));
    if (!s.TopBitSet()) return {false, -lead - 1, wide::ShiftedLeft(s, 1), 2 * LogarithmNearOneError(wide::Width<N>())};
    return {false, -lead, s, LogarithmNearOneError(wide::Width<N>())};
  }
  const WideFraction<N> l = c.LogSeries(uf, false);
  if (wide::AddTo(s, wide::Product(normalized, wide::Product(uf, l)))) {
    WideFraction<N> half = wide::ShiftedRight(s, 1);
    half.W[0] |= ExtendedIntegerBit;
    return {true, -lead + 1, half, LogarithmNearOneError(wide::Width<N>())};
  }
  return {true, -lead, s, LogarithmNearOneError(wide::Width<N>())};
}

// x = m / 2^63 * 2^e, m with its top bit set, x outside (1 - 2^-13, 1 + 2^-13).
template <class C, int N = C::Words>
Approximation<N> LogApproximation(const C& c, Word m, int e) {
  const exact_reductions::LogarithmReduced reduced = exact_reductions::LogarithmSteps(m);
  const int i = reduced.I, j = reduced.J;
  WideFraction<N> r2{};
  r2.W[0] = reduced.R2[0];
  r2.W[1] = reduced.R2[1];
  // ln m = -ln c1 - ln c2 + r2 - r2 (r2 L(r2)): within 1 + 1 + 4N + 1 units.
  const WideFraction<N> l = c.LogSeries(r2, true);
  WideFraction<N> lnm = wide::Sum(c.MinusLogC1(i), c.MinusLogC2(j));
  wide::AddTo(lnm, wide::Difference(r2, wide::Product(r2, wide::Product(r2, l))));
  // With e ln2: within 4N + 4 units.
  return exact_reductions::LogarithmAssembled(e, c.Ln2(), lnm, LogarithmError(wide::Width<N>()));
}

// ---------------------------------------------------------------------------
// Sine and cosine: x = Quadrant pi/2 + r, |r| <= pi/4, and then
// sin(a + d) and cos(a + d) with a = j/64 from the table, 0 <= d < 1/64.

// sin |r| (cosine false) or cos |r| (cosine true), |r| <= pi/4 with
// exponent at most 0. The result's sign is left to the caller.
template <class C, int N = C::Words>
Approximation<N> SineOrCosineOfReduced(const C& c, const Approximation<N>& r, bool cosine) {
  // |r| as a plain fraction, under a unit cut, and its own error moved there.
  const WideFraction<N> ra = wide::ShiftedRight(r.Significand, -r.Exponent);
  const int shift = -r.Exponent;
  const Word raError = (shift >= 64 ? 0 : r.Error >> shift) + 1;
  const int j = static_cast<int>(ra.W[0] >> 58);
  if (j == 0) {
    const WideFraction<N> z = wide::Product(ra, ra);
    if (!cosine) {  // sin r = r (1 - r^2 S(r^2)), relatively: r's error and 4N + 2
      const WideFraction<N> s = c.SineSeries(z);
      WideFraction<N> v = r.Significand;
      wide::SubtractFrom(v, wide::Product(r.Significand, wide::Product(z, s)));
      const Word error = r.Error + SmallSineError(wide::Width<N>());
      if (!v.TopBitSet()) return {false, r.Exponent - 1, wide::ShiftedLeft(v, 1), 2 * error};
      return {false, r.Exponent, v, error};
    }
    // cos r = 1 - r^2 C(r^2), in [1 - 2^-13, 1]: absolutely within 4N + 3
    // units, and r's error times sin r < 2^-6.
    const WideFraction<N> oneMinus = wide::Product(z, c.CosineSeries(z));
    const Word error = SmallCosineError(wide::Width<N>()) + raError;
    if (oneMinus.IsZero()) return {false, 1, FromWord<N>(ExtendedIntegerBit), error};
    return {false, 0, wide::Complement(oneMinus), error};
  }
  WideFraction<N> d = ra;
  d.W[0] &= ~Word{0} >> 6;
  const WideFraction<N> z = wide::Product(d, d);
  // sin d = d - d (z S(z)) and 1 - cos d = z C(z), each within 4N + 3 units.
  const WideFraction<N> sinD = wide::Difference(d, wide::Product(d, wide::Product(z, c.SineSeries(z))));
  const WideFraction<N> oneMinusCosD = wide::Product(z, c.CosineSeries(z));
  const WideFraction<N> sinA = c.SineOfJOver64(j);
  const WideFraction<N> cosA = c.CosineOfJOver64(j);
  // sin(a + d) = sin a - sin a (1 - cos d) + cos a sin d, and
  // cos(a + d) = cos a - cos a (1 - cos d) - sin a sin d: within d's error
  // (the derivatives are at most 1), 1 + 2 (2N) + 2 (4N + 3) units.
  WideFraction<N> v = cosine ? cosA : sinA;
  wide::SubtractFrom(v, wide::Product(v, oneMinusCosD));
  if (cosine) {
    wide::SubtractFrom(v, wide::Product(sinA, sinD));
  } else {
    wide::AddTo(v, wide::Product(cosA, sinD));
  }
  // At least sin(1/64) > 2^-7: Normalized multiplies the error by at most 2^7.
  return Normalized(false, v, 2 * raError + TableSineCosineError(wide::Width<N>()));
}

// sin x (quarter 0) or cos x (quarter 1) for |x| = m / 2^64 * 2^power, at
// least 2^-32 and below 2^63.
template <class C, int N = C::Words>
Approximation<N> SineOrCosineOf(const C& c, bool negative, Word m, int power, unsigned quarter) {
  return exact_reductions::SineOrCosine<N>(
      negative, m, power, quarter,
      [&](Word mm, int p) {
        return exact_reductions::PayneHanek<N, C::TwoOverPiWords, C::ReductionWords>(mm, p, c.TwoOverPi, c.PiOver4());
      },
      [&](const Approximation<N>& r, bool cosine) { return SineOrCosineOfReduced(c, r, cosine); });
}

// ---------------------------------------------------------------------------
// The arctangent: atan(u) = atan(c) + atan(t), c = j/128 from the table,
// t = (u - c) / (1 + u c) in [0, 2^-7); and atan x = pi/2 - atan(1/x) above 1.

// atan u for a fraction u in [0, 1) known within uError units, absolutely:
// within uError + 12N + 8 units.
template <class C, int N = C::Words>
WideFraction<N> AtanOfFraction(const C& c, const WideFraction<N>& u) {
  const int j = static_cast<int>(u.W[0] >> 57);
  WideFraction<N> t = u;
  t.W[0] &= ~Word{0} >> 7;  // u - c, exact
  if (j != 0 && !t.IsZero()) {
    // 1 + u c: u j exactly, then / 128, the 7 bits shifted out cut.
    WideFraction<N> uj;
    const Word integer = wide::MultiplySmall(u, static_cast<Word>(j), uj);
    WideFraction<N> uc = wide::ShiftedRight(uj, 7);
    uc.W[0] |= integer << 57;
    t = wide::Product(t, Reciprocal(uc));  // within 2N + 8N 2^-7 + 1 units
  }
  const WideFraction<N> z = wide::Product(t, t);
  const WideFraction<N> atanT = wide::Difference(t, wide::Product(t, wide::Product(z, c.AtanSeries(z))));
  return wide::Sum(c.AtanOfJOver128(j), atanT);
}

// atan |x| for |x| = m / 2^64 * 2^power, from 2^-32 up to 2^66.
template <class C, int N = C::Words>
Approximation<N> AtanApproximation(const C& c, bool negative, Word m, int power) {
  if (power <= -7) {  // |x| < 2^-7: x (1 - x^2 A(x^2)), relatively, as for sin
    const WideFraction<N> x = wide::ShiftedRight(FromWord<N>(m), -power);
    const WideFraction<N> z = wide::Product(x, x);
    WideFraction<N> v = FromWord<N>(m);
    wide::SubtractFrom(v, wide::Product(v, wide::Product(z, c.AtanSeries(z))));
    if (!v.TopBitSet()) return {negative, power - 1, wide::ShiftedLeft(v, 1), 2 * SmallArctangentError(wide::Width<N>())};
    return {negative, power, v, SmallArctangentError(wide::Width<N>())};
  }
  if (power <= 0)  // |x| < 1, exact as a fraction (its last bit is at least 2^-70)
    return Normalized(negative, AtanOfFraction(c, wide::ShiftedRight(FromWord<N>(m), -power)),
                      FractionArctangentError(wide::Width<N>()));
  // 1/|x| = 1/(2 (m / 2^64)) 2^(1 - power); 2 m / 2^64 = 1 + f.
  // 1/|x| as a plain fraction: within 12N units, plus one cut; times the
  // derivative of atan, at most 1. A power of two is its own exact case.
  const WideFraction<N> f = FromWord<N>(m << 1);
  const WideFraction<N> inverse =
      f.IsZero() ? wide::ShiftedRight(FromWord<N>(ExtendedIntegerBit), power - 2)
                 : wide::ShiftedRight(Reciprocal(f), power - 1);
  const WideFraction<N> atanInverse = AtanOfFraction(c, inverse);
  // pi/2 - atan(1/|x|) = 1 + ((pi/2 - 1) - atan(1/|x|)), at least pi/4.
  WideFraction<N> v = c.HalfPiMinusOne();
  const bool belowOne = wide::SubtractFrom(v, atanInverse);
  const Word error = InverseArctangentError(wide::Width<N>());
  if (belowOne) return {negative, 0, v, error};
  WideFraction<N> half = wide::ShiftedRight(v, 1);
  half.W[0] |= ExtendedIntegerBit;
  return {negative, 1, half, error};
}

}  // namespace

template <>
AccuratePath::Result AccuratePath::Exponential(bool negative, Word m, int power) {
  return ExpApproximation(exact_constants::StoredConstants{}, negative, m, power);
}
template <>
AccuratePath::Result AccuratePath::LogarithmNearOne(bool below, Word fraction) {
  return LogNearOne(exact_constants::StoredConstants{}, below, fraction);
}
template <>
AccuratePath::Result AccuratePath::Logarithm(Word m, int e) {
  return LogApproximation(exact_constants::StoredConstants{}, m, e);
}
template <>
AccuratePath::Result AccuratePath::SineOrCosine(bool negative, Word m, int power, unsigned quarter) {
  return SineOrCosineOf(exact_constants::StoredConstants{}, negative, m, power, quarter);
}
template <>
AccuratePath::Result AccuratePath::Arctangent(bool negative, Word m, int power) {
  return AtanApproximation(exact_constants::StoredConstants{}, negative, m, power);
}

// The same algorithms at any width, their constants computed for it: at a
// compile-time width, pi, 2/pi and ln 2 once per width (a constant
// initialised once, safely under threads); at a run-time width, at each call,
// for the width then set. The tables' values and the series at each use.
template <int N, typename Evaluate>
auto WithConstants(const Evaluate& evaluate) {
  if constexpr (N < wide::Runtime) {
    static const exact_constants::ComputedConstants<N> constants;
    return evaluate(constants);
  } else {
    const exact_constants::ComputedConstants<N> constants;
    return evaluate(constants);
  }
}

template <int N>
typename WidePath<N>::Result WidePath<N>::Exponential(bool negative, Word m, int power) {
  return WithConstants<N>([&](const auto& c) { return ExpApproximation(c, negative, m, power); });
}
template <int N>
typename WidePath<N>::Result WidePath<N>::LogarithmNearOne(bool below, Word fraction) {
  return WithConstants<N>([&](const auto& c) { return LogNearOne(c, below, fraction); });
}
template <int N>
typename WidePath<N>::Result WidePath<N>::Logarithm(Word m, int e) {
  return WithConstants<N>([&](const auto& c) { return LogApproximation(c, m, e); });
}
template <int N>
typename WidePath<N>::Result WidePath<N>::SineOrCosine(bool negative, Word m, int power, unsigned quarter) {
  return WithConstants<N>([&](const auto& c) { return SineOrCosineOf(c, negative, m, power, quarter); });
}
template <int N>
typename WidePath<N>::Result WidePath<N>::Arctangent(bool negative, Word m, int power) {
  return WithConstants<N>([&](const auto& c) { return AtanApproximation(c, negative, m, power); });
}

// The width the last path starts at (exact_math_widening.h), the narrow ones
// the tests start it at to make it widen, and the run-time widths beyond.
template struct WidePath<2>;
template struct WidePath<4>;
template struct WidePath<6>;
template struct WidePath<wide::Runtime>;

}  // namespace exact_paths

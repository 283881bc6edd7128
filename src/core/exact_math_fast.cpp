#include "exact_math_paths.h"

#include <bit>
#include <cstdint>

#include "exact_math_detail.h"
#include "exact_math_reductions.h"
#include "exact_math_tables.h"
#include "wide_fraction.h"

// Error bounds are in units of 2^-128 (the last bit of a two-word fraction),
// absolute unless said otherwise. The building blocks:
//   Product        below the true product by under 4 units (wide_fraction.h);
//   a table value  within one unit (rounded at 192 bits, then cut);
//   MulHigh        the high word of a one-word product, under 2^-64 below;
//   Tail           a short series in one word (coefficients rounded to
//                  2^-65), within 2 2^-64: each step's cut and rounding,
//                  the earlier steps' shrunk by the small argument.
// The tails are kept in one word with their argument scaled up by a power of
// two (R = r 2^8, ...), so that 2^-64 of the scaled value is far below the
// result's last place. Each function's steps carry their bounds beside them;
// their sum, rounded up to a power of two (or more), is the named bound the
// function reports, below. Relative to a significand in [1/2, 1) an error of
// 2^k units is at most 2^(k - 127).

namespace exact_paths {

namespace {

using Result = FastPath::Result;

using namespace exact_detail;
using Fraction = WideFraction<2>;

Word MulHigh(Word a, Word b) { return wide::MultiplyWords(a, b).High; }

// The bounds, in units of 2^-128 of the reported significand, each the sum
// of its function's steps below:
// e^x: 2^50.03 (the tail) + 12, halved with a unit more on a carry; 2^-75
// relative.
constexpr Word ExponentialError = Word{1} << 52;
// ln(1 -+ u): 2^40.5 + 1/2 relative, twice that when shifted; under 2^-84.
constexpr Word LogarithmNearOneError = Word{1} << 43;
// ln x: 2^42 + 4 absolute; Normalized scales it by up to 2^13 (|ln x| >
// 2^-13 outside the near-one range), so 2^56, 2^-71 relative.
constexpr Word LogarithmError = Word{1} << 43;
// sin r for |r| < 2^-6, relative: 2^53.8 + 4 and r's own error (doubled
// when shifted); 2^-73 relative, the reduction's error aside.
constexpr Word SmallSineError = Word{1} << 54;
// cos r for |r| < 2^-6: 2^43 + 3 absolute and r's error times 2^-6.
constexpr Word SmallCosineError = Word{1} << 44;
// sin(a + d) and cos(a + d): 2^49 + 17 absolute and d's error, scaled by up
// to 2^6 by Normalized (sin(1/64) > 2^-7): 2^56, 2^-71 relative.
constexpr Word TableSineCosineError = Word{1} << 50;
// atan x for |x| < 2^-7, relative: 2^51.9 + 4, doubled when shifted.
constexpr Word SmallArctangentError = Word{1} << 54;
// atan of a fraction or of an inverse: 2^45.4 + 9 absolute (the tail's
// 5 2^-85 and the quotient's, the table's and the cut units); below 1
// scaled by up to 2^7 (2^-74 relative), above 1 halved.
constexpr Word ArctangentError = Word{1} << 46;

// c[0] -+ z c[1] + z^2 c[2] -+ ... in one-word fixed point; with Alternating
// every partial sum stays positive, as z c[k + 1] is far below c[k].
template <bool Alternating, int K>
Word Tail(const Word (&c)[K], Word z) {
  Word sum = c[K - 1];
  for (int k = K - 2; k >= 0; --k) sum = Alternating ? c[k] - MulHigh(z, sum) : c[k] + MulHigh(z, sum);
  return sum;
}

// v 2^-shift as a two-word fraction (v a one-word fraction, 0 < shift < 64).
Fraction Placed(Word v, int shift) { return {{v >> shift, v << (64 - shift)}}; }

// f 2^shift, its first word (f below 2^-shift, 0 < shift < 64): cut.
Word Scaled(const Fraction& f, int shift) { return f.W[0] << shift | f.W[1] >> (64 - shift); }

}  // namespace

// ---------------------------------------------------------------------------
// e^x = 2^n 2^(j/256) e^r, x = (256n + j) ln2/256 + r, 0 <= r < ln2/256.
template <>
FastPath::Result FastPath::Exponential(bool negative, Word m, int power) {
  // From ExpScale's first three words (cut at 2^-183, times |x| < 2^14:
  // under 2^-169): f within a unit below.
  int n, j;
  Fraction f;
  exact_reductions::ExponentialSteps<2, 3>(negative, m, power, tables::ExpScale, n, j, f);
  // r within 6 units (f's, the table's, the product's 4), below 2^-8.5.
  const Fraction r = wide::Product(f, Fraction::From(tables::Ln2Over256));
  // e^r - 1 = r + q, q = r^2 (1/2 + r/6 + ... + r^5/7!) = 2^-16 R^2 P(R)
  // with R = r 2^8 cut to a word: R^2 within 3 2^-64, P within 2, so q
  // within 4 2^-80 = 2^50 units, and the cut terms' r^8/8! < 2^-83.3 =
  // 2^44.7 units: under 2^50.03 units.
  const Word rs = Scaled(r, 8);
  Fraction em1 = r;
  wide::AddTo(em1, Placed(MulHigh(MulHigh(rs, rs), Tail<false>(tables::ExpTail, rs)), 16));
  // 2^(j/256) e^r / 2 = h + h (e^r - 1): under 2^50.03 + 6 (r) + 1 (h) + 1
  // (h's error times e^r - 1) + 4 (the product) units.
  const Fraction h = Fraction::From(tables::HalfTwoToJOver256[j]);
  Fraction v = h;
  const bool carry = wide::AddTo(v, wide::Product(h, em1));
  if (!carry) return {false, n + 1, v, ExponentialError};
  return {false, n + 2, HalfOfOnePlus(v), ExponentialError};
}

// ---------------------------------------------------------------------------
// ln(1 + u) = u (1 - u/2 + u^2 P(u)) and ln(1 - u) = -u (1 + u/2 + u^2 P(-u)),
// relatively, with P(z) = 1/3 - z/4 + z^2/5 - ...
template <>
FastPath::Result FastPath::LogarithmNearOne(bool below, Word fraction) {
  const int lead = std::countl_zero(fraction);
  const Word s = fraction << lead;  // u = s / 2^64 * 2^-lead
  // u^2 P(+-u) = 2^-26 U^2 P(U) with U = u 2^13, exact in a word: within
  // 4 2^-90, with the cut terms' 2^-91.
  const Word us = fraction << 13;
  const Word w = below ? MulHigh(MulHigh(us, us), Tail<false>(tables::LogNearOneTail, us))
                       : MulHigh(MulHigh(us, us), Tail<true>(tables::LogNearOneTail, us));
  // s (u/2) exactly: s fraction / 2^129, half a unit cut.
  const wide::WordProduct su = wide::MultiplyWords(s, fraction);
  const Fraction halfU{{su.High >> 1, (su.Low >> 1) | (su.High << 63)}};
  // s u^2 P: w's 4 2^-90, the product's cut 2^-90 and the cut terms' 2^-91,
  // 5.5 2^-90 = 2^40.5 units; with half's half unit, under 2^41.
  const Fraction sw = Placed(MulHigh(s, w), 26);
  Fraction v = FromWord<2>(s);
  if (!below) {
    wide::SubtractFrom(v, halfU);
    wide::AddTo(v, sw);
    if (!v.TopBitSet()) return {false, -lead - 1, wide::ShiftedLeft(v, 1), 2 * LogarithmNearOneError};
    return {false, -lead, v, LogarithmNearOneError};
  }
  bool carry = wide::AddTo(v, halfU);
  carry |= wide::AddTo(v, sw);
  if (carry) return {true, -lead + 1, HalfOfOnePlus(v), LogarithmNearOneError};
  return {true, -lead, v, LogarithmNearOneError};
}

// ln x = e ln2 - ln c1 - ln c2 + ln(1 + r2), m c1 c2 = 1 + r2 exactly.
template <>
FastPath::Result FastPath::Logarithm(Word m, int e) {
  const exact_reductions::LogarithmReduced reduced = exact_reductions::LogarithmSteps(m);
  const int i = reduced.I, j = reduced.J;
  const Fraction r2{{reduced.R2[0], reduced.R2[1]}};
  // ln(1 + r2) = r2 - r2^2 (1/2 - r2/3 + ...) = r2 - 2^-24 R^2 L(R) with
  // R = r2 2^12: R^2 within 3 2^-64, L within 2, their product within 4
  // 2^-64, so 4 2^-88 = 2^42 units (the cut terms' r2^7/7 < 2^-93 aside).
  // ln m within that and 2 units (the two tables').
  const Word rs = Scaled(r2, 12);
  Fraction lnm = wide::Sum(Fraction::From(tables::MinusLogC1[i]), Fraction::From(tables::MinusLogC2[j]));
  wide::AddTo(lnm, r2);
  wide::SubtractFrom(lnm, Placed(MulHigh(MulHigh(rs, rs), Tail<true>(tables::LogTail, rs)), 24));
  // e ln2 from ln2's 192 bits (their error times |e| < 2^15 is under
  // 2^-178), cut to two words: one more unit. Under 2^42 + 4 units.
  return exact_reductions::LogarithmAssembled(e, WideFraction<3>::From(tables::Ln2), lnm, LogarithmError);
}

// ---------------------------------------------------------------------------
// sin(a + d) = sin a + cos a d - sin a d^2/2 + sin a C(d) - cos a S(d) and
// cos(a + d) = cos a - sin a d - cos a d^2/2 + cos a C(d) + sin a S(d), with
// S(d) = d - sin d and C(d) = cos d - 1 + d^2/2, a = j/64, 0 <= d < 1/64.
namespace {

// S(d) 2^18 and C(d) 2^24 for d < 2^-6 given as D = d 2^6, in one word
// each: S(d) = 2^-18 D^3 T(Z) and C(d) = 2^-24 Z^2 T'(Z), Z = D^2 = d^2 2^12.
// With D cut (under 2^-64), Z is within 3 2^-64 and D^3 within 5, so S(d)
// 2^18 within 4 2^-64 and C(d) 2^24 within 8; the cut terms are below 2^-91.
struct SineCosineTails {
  Word Sine;    // d - sin d, times 2^18
  Word Cosine;  // cos d - 1 + d^2/2, times 2^24
};
SineCosineTails TailsOf(Word ds) {
  const Word z = MulHigh(ds, ds);
  return {MulHigh(MulHigh(z, ds), Tail<true>(tables::SineTail, z)),
          MulHigh(MulHigh(z, z), Tail<true>(tables::CosineTail, z))};
}

// sin |r| or cos |r| for |r| <= pi/4 given relatively (its Error in units of
// its significand); the sign is left to the caller.
Result SineOrCosineOfReduced(const Result& r, bool cosine) {
  const int shift = -r.Exponent;
  const Fraction ra = wide::ShiftedRight(r.Significand, shift);
  const Word raError = (shift >= 64 ? 0 : r.Error >> shift) + 1;  // and the cut
  const int j = static_cast<int>(ra.W[0] >> 58);
  if (j == 0 && !cosine) {
    // sin r = r (1 - q), q = r^2 T(r^2) = 2^-12 W T(W), W = r^2 2^12 from the
    // significand's first word: W within 2^-62 (the word's cut times 2W,
    // the product's and the shift's cuts), T within 2, W T within 2^-62.2,
    // so q within 2^-74.2: 2^53.8 units of the significand, and the
    // product's 4.
    const int wShift = 2 * shift - 12;
    const Word w = wShift >= 64 ? 0 : MulHigh(r.Significand.W[0], r.Significand.W[0]) >> wShift;
    Fraction v = r.Significand;
    wide::SubtractFrom(v, wide::Product(r.Significand, Placed(MulHigh(w, Tail<true>(tables::SineTail, w)), 12)));
    const Word error = SmallSineError + r.Error;
    if (!v.TopBitSet()) return {false, r.Exponent - 1, wide::ShiftedLeft(v, 1), 2 * error};
    return {false, r.Exponent, v, error};
  }
  Fraction d = ra;
  d.W[0] &= ~Word{0} >> 6;
  const Fraction halfSquare = wide::ShiftedRight(wide::Product(d, d), 1);
  const SineCosineTails t = TailsOf(Scaled(d, 6));
  if (j == 0) {
    // cos r = 1 - r^2/2 + C(r): r^2/2 within 3 units and r's error times r <
    // 2^-6; C within 8 2^-88 = 2^43 units.
    Fraction oneMinus = halfSquare;
    wide::SubtractFrom(oneMinus, Placed(t.Cosine, 24));
    const Word error = SmallCosineError + raError;
    if (oneMinus.IsZero()) return {false, 1, FromWord<2>(ExtendedIntegerBit), error};
    return {false, 0, wide::Complement(oneMinus), error};
  }
  const Fraction sinA = Fraction::From(tables::SineOfJOver64[j]);
  const Fraction cosA = Fraction::From(tables::CosineOfJOver64[j]);
  // The tails times sin a and cos a, in units of 2^-82: each within 2 and
  // the tail's own (4, or 8 2^-6), so the sum within 2^-79: 2^49 units. The
  // rest: the tables' two units, three products' 12, half the square's 3,
  // and d's error times the derivative, at most 1: 2^49 + 17 and d's.
  Fraction v;
  if (!cosine) {
    v = wide::Sum(sinA, wide::Product(cosA, d));
    wide::SubtractFrom(v, wide::Product(sinA, halfSquare));
    const Word plus = MulHigh(sinA.W[0], t.Cosine) >> 6, minus = MulHigh(cosA.W[0], t.Sine);
    if (plus >= minus) {
      wide::AddTo(v, Placed(plus - minus, 18));
    } else {
      wide::SubtractFrom(v, Placed(minus - plus, 18));
    }
  } else {
    v = wide::Difference(cosA, wide::Product(sinA, d));
    wide::SubtractFrom(v, wide::Product(cosA, halfSquare));
    wide::AddTo(v, Placed((MulHigh(cosA.W[0], t.Cosine) >> 6) + MulHigh(sinA.W[0], t.Sine), 18));
  }
  // At least sin(1/64) > 2^-7: Normalized scales the error by up to 2^6.
  return Normalized(false, v, TableSineCosineError + 2 * raError);
}

}  // namespace

// Reduced with 2/pi's first three words: 2/pi cut at 2^-192, times |x| <
// 2^63, is under 2^(lead - 1) units of the normalized fraction, so the
// reduction's bound, 2^lead + 8 units, decides nothing beyond 40 lost bits.
template <>
FastPath::Result FastPath::SineOrCosine(bool negative, Word m, int power, unsigned quarter) {
  return exact_reductions::SineOrCosine<2>(
      negative, m, power, quarter,
      [](Word mm, int p) {
        return exact_reductions::PayneHanek<2, 3, 3>(mm, p, tables::TwoOverPi, Fraction::From(tables::PiOver4));
      },
      SineOrCosineOfReduced);
}

// ---------------------------------------------------------------------------
// atan u = atan c + atan t, c = j/128, t = (u - c) / (1 + u c) < 2^-7;
// atan x = pi/2 - atan(1/x) above 1.
namespace {

// t = n / (1 + uc): 1 / (1 + uc) from Extended's division, relatively
// within 1.5 2^-63 (uc cut to 63 bits, two roundings); t from it, and then
// corrected by the exact remainder times the same reciprocal: t within 2^-70
// before, and under 7 units after (three products and the cuts).
Fraction Quotient(const Fraction& n, const Fraction& uc) {
  // Below 2^-64 (x + c a power of two, as at x = 1 + 2^-7), 1 + uc rounds
  // to 1 and so does the reciprocal: the largest fraction below 1 stands
  // for it then, within uc + 2^-128 < 2^-63 of 1 / (1 + uc).
  const Extended rounded = 1 / (1 + ToExtended(uc));
  const Fraction reciprocal =
      rounded < 1 ? FractionOf<2>(rounded) : Fraction{{~Word{0}, ~Word{0}}};
  Fraction t = wide::Product(n, reciprocal);
  const Fraction product = wide::Sum(t, wide::Product(t, uc));  // t (1 + uc)
  Fraction rest = n;
  if (wide::SubtractFrom(rest, product)) {  // t was too large
    wide::SubtractFrom(t, wide::Product(wide::Complement(rest), reciprocal));
  } else {
    wide::AddTo(t, wide::Product(rest, reciprocal));
  }
  return t;
}

// atan c + atan t for c = j/128 and t in [0, 2^-7) within 7 units: within
// 2^45.4 + 8 units. atan t = t - t^3 T(t^2) = t - 2^-21 T'^3 T(Z), T' = t 2^7
// cut to a word and Z = T'^2: within 5 2^-85 = 2^45.4 units.
Fraction AtanOfTableAndRest(int j, const Fraction& t) {
  const Word ts = Scaled(t, 7), z = MulHigh(ts, ts);
  Fraction v = wide::Sum(Fraction::From(tables::AtanOfJOver128[j]), t);
  wide::SubtractFrom(v, Placed(MulHigh(MulHigh(z, ts), Tail<true>(tables::AtanTail, z)), 21));
  return v;
}

// atan u for a fraction u in [0, 1): within 2^45.4 + 8 units and u's error.
Fraction AtanOfFraction(const Fraction& u) {
  const int j = static_cast<int>(u.W[0] >> 57);
  Fraction t = u;
  t.W[0] &= ~Word{0} >> 7;  // u - c, exact
  if (j != 0 && !t.IsZero()) {
    Fraction uj;
    const Word integer = wide::MultiplySmall(u, static_cast<Word>(j), uj);
    Fraction uc = wide::ShiftedRight(uj, 7);
    uc.W[0] |= integer << 57;
    t = Quotient(t, uc);
  }
  return AtanOfTableAndRest(j, t);
}

// atan(1/x) for x = m / 2^64 * 2^power from 1 (excluded) up to 128, with
// no reciprocal: c = j/128 at most 1/x, j = floor(128/x), and t = (1/x - c)
// / (1 + c/x) = (1 - c x) / (x + c), whose numerator and denominator are
// exact integers in units of 2^(power - 71).
Fraction AtanOfInverse(Word m, int power) {
  // 128/x = 2^(71 - power) / m, estimated from m's first 16 bits: at most
  // one above the true floor (2^(23 - power) / m_top^2 < 1).
  Word j = (Word{1} << (23 - power)) / (m >> 48);
  const Fraction one{{Word{1} << (7 - power), 0}};  // 1 = 2^(71 - power) units
  Fraction numerator = one;
  const wide::WordProduct cx = wide::MultiplyWords(m, j);
  if (wide::SubtractFrom(numerator, Fraction{{cx.High, cx.Low}})) {  // c x > 1: one less
    --j;
    numerator = one;
    const wide::WordProduct less = wide::MultiplyWords(m, j);
    wide::SubtractFrom(numerator, Fraction{{less.High, less.Low}});
  }
  // x + c = m 2^7 + j 2^(64 - power) units, normalized to 2^L (1 + g).
  Fraction denominator{{m >> 57, m << 7}};
  wide::AddTo(denominator, Fraction{{j >> power, j << (64 - power)}});
  const int shift = wide::LeadingZeros(denominator) + 1;  // 128 - L
  const Fraction g = wide::ShiftedLeft(denominator, shift);
  const Fraction n = wide::ShiftedLeft(numerator, shift);  // (1 - c x) / 2^L, below 2^-6
  return AtanOfTableAndRest(static_cast<int>(j), Quotient(n, g));
}

}  // namespace

template <>
FastPath::Result FastPath::Arctangent(bool negative, Word m, int power) {
  if (power <= -7) {
    // |x| < 2^-7: x (1 - q), q = x^2 T(x^2) = 2^-14 W T(W), W = x^2 2^14 in
    // a word, relatively as for sin: W within 2^-62, q within 2^-76.1 =
    // 2^51.9 units, and the product's 4.
    const int wShift = -2 * power - 14;
    const Word w = wShift >= 64 ? 0 : MulHigh(m, m) >> wShift;
    Fraction v = FromWord<2>(m);
    wide::SubtractFrom(v, wide::Product(v, Placed(MulHigh(w, Tail<true>(tables::AtanTail, w)), 14)));
    if (!v.TopBitSet()) return {negative, power - 1, wide::ShiftedLeft(v, 1), 2 * SmallArctangentError};
    return {negative, power, v, SmallArctangentError};
  }
  if (power <= 0)  // below 1: exact as a fraction (its last bit is at least 2^-70)
    return Normalized(negative, AtanOfFraction(wide::ShiftedRight(FromWord<2>(m), -power)),
                      ArctangentError);
  Fraction atanInverse;
  if (power <= 7) {
    atanInverse = AtanOfInverse(m, power);
  } else {
    // 1/|x| below 2^-7 = 1/(2 (m / 2^64)) 2^(1 - power), 2 m / 2^64 = 1 + f:
    // within 24 units (Reciprocal) and one cut. A power of two is exact.
    const Fraction f = FromWord<2>(m << 1);
    atanInverse = AtanOfFraction(f.IsZero() ? wide::ShiftedRight(FromWord<2>(ExtendedIntegerBit), power - 2)
                                            : wide::ShiftedRight(Reciprocal(f), power - 1));
  }
  // pi/2 - atan(1/|x|) = 1 + ((pi/2 - 1) - atan(1/|x|)), at least pi/4.
  Fraction v = Fraction::From(tables::HalfPiMinusOne);
  const bool belowOne = wide::SubtractFrom(v, atanInverse);
  if (belowOne) return {negative, 0, v, ArctangentError};
  return {negative, 1, HalfOfOnePlus(v), ArctangentError};
}

}  // namespace exact_paths

#pragma once
// The constants the accurate algorithms (exact_math_accurate.cpp) need at a
// width of N words: pi/4, 2/pi, ln 2, the tables' values and the series.
// StoredConstants reads them, at three words, from the generated tables;
// ComputedConstants<N> computes them at any width, in integer arithmetic
// from series with rational terms, for the rare arguments the stored width
// cannot decide. Its cost does not matter; every value it gives is within
// one unit of N words and 2^-50 of one (each is summed at N + 1 words, or
// more, whose errors of a few thousand units stay far below a unit of N
// words, and then cut), as the accurate algorithms' bounds assume of a table.

#include <cstdint>

#include "exact_math_detail.h"
#include "exact_math_tables.h"
#include "wide_fraction.h"

namespace exact_constants {

using wide::WideFraction;
using wide::Word;
namespace tables = exact_tables;

// ---------------------------------------------------------------------------
// The generated tables: three words, 2/pi to eight.
struct StoredConstants {
  static constexpr int Words = 3;
  static constexpr int TwoOverPiWords = 8;
  static constexpr int ReductionWords = Words + 2;  // the reduced fraction's (exact_reductions::PayneHanek)
  using Fraction = WideFraction<Words>;

  // The terms each series needs so that its cut tail stays under a unit of
  // 2^-192. Their arguments' bounds come from the tables' spacing.
  // e^r, r < ln2/256 < 2^-8.5: the tail r^(T+2)/(T+2)! is 2^-205 at T = 16.
  static constexpr int ExpTerms = 16;
  // sin d and cos d, d < 2^-6: tails d^(2T+2)/(2T+3)! and d^(2T+2)/(2T+2)!,
  // 2^-206 and 2^-202 at T = 10.
  static constexpr int SineTerms = 10;
  // atan t, t < 2^-7: tail t^(2T+2)/(2T+3), 2^-215 at T = 14.
  static constexpr int AtanTerms = 14;
  // ln(1 + u), u < 2^-12.9: tail u^(T+1)/(T+2), 2^-210 at T = 15.
  static constexpr int LogTerms = 15;

  const Word (&TwoOverPi)[TwoOverPiWords] = tables::TwoOverPi;  // cut
  const Word (&ExpScale)[Words + 1] = tables::ExpScale;         // cut
  Fraction PiOver4() const { return Fraction::From(tables::PiOver4); }
  Fraction HalfPiMinusOne() const { return Fraction::From(tables::HalfPiMinusOne); }
  WideFraction<Words + 1> Ln2() const { return WideFraction<Words + 1>::From(tables::Ln2); }
  Fraction Ln2Over256() const { return Fraction::From(tables::Ln2Over256); }
  Fraction HalfTwoToJOver256(int j) const { return Fraction::From(tables::HalfTwoToJOver256[j]); }
  Fraction SineOfJOver64(int j) const { return Fraction::From(tables::SineOfJOver64[j]); }
  Fraction CosineOfJOver64(int j) const { return Fraction::From(tables::CosineOfJOver64[j]); }
  Fraction AtanOfJOver128(int j) const { return Fraction::From(tables::AtanOfJOver128[j]); }
  Fraction MinusLogC1(int i) const { return Fraction::From(tables::MinusLogC1[i]); }
  Fraction MinusLogC2(int j) const { return Fraction::From(tables::MinusLogC2[j]); }

  // The series (wide::Series: within 2N + 2 units).
  Fraction ExpSeries(const Fraction& r) const { return wide::Series<Words, ExpTerms, false>(tables::ExpSeries, r); }
  Fraction SineSeries(const Fraction& z) const { return wide::Series<Words, SineTerms, true>(tables::SineSeries, z); }
  Fraction CosineSeries(const Fraction& z) const {
    return wide::Series<Words, SineTerms, true>(tables::CosineSeries, z);
  }
  Fraction AtanSeries(const Fraction& z) const { return wide::Series<Words, AtanTerms, true>(tables::AtanSeries, z); }
  Fraction LogSeries(const Fraction& u, bool alternating) const {
    return alternating ? wide::Series<Words, LogTerms, true>(tables::LogSeries, u)
                       : wide::Series<Words, LogTerms, false>(tables::LogSeries, u);
  }
};

// ---------------------------------------------------------------------------
// The same values computed at any width.
namespace computed {

// The first N words of a longer fraction: cut.
template <int N, int M>
WideFraction<N> Cut(const WideFraction<M>& f) {
  return WideFraction<N>::From(f.W);
}

// p / q for integers p < q < 2^32.
template <int M>
WideFraction<M> Ratio(Word p, Word q) {
  return wide::DividedBySmall(p, WideFraction<M>{}, q);
}

// f p / q for p < q < 2^32 and f < 1: f p exactly, then divided.
template <int M>
WideFraction<M> TimesRatio(const WideFraction<M>& f, Word p, Word q) {
  WideFraction<M> fraction;
  const Word integer = wide::MultiplySmall(f, p, fraction);
  return wide::DividedBySmall(integer, fraction, q);
}

// atanh(p / q) = sum of (p/q)^(2k+1) / (2k + 1), for 0 < p / q <= 1/3 and
// q < 2^32; the terms, each below the last by (p/q)^2 <= 1/9, are summed
// until they vanish at M words.
template <int M>
WideFraction<M> AtanhOfRatio(Word p, Word q) {
  WideFraction<M> power = Ratio<M>(p, q), sum = power;
  for (Word k = 1; !power.IsZero(); ++k) {
    power = TimesRatio(TimesRatio(power, p, q), p, q);
    wide::AddTo(sum, wide::DividedBySmall(0, power, 2 * k + 1));
  }
  return sum;
}

// atan(1 / q) = sum of (-1)^k q^-(2k+1) / (2k + 1), for q >= 5.
template <int M>
WideFraction<M> AtanOfInverse(Word q) {
  WideFraction<M> power = Ratio<M>(1, q), positive = power, negative{};
  for (Word k = 1; !power.IsZero(); ++k) {
    power = wide::DividedBySmall(0, wide::DividedBySmall(0, power, q), q);
    wide::AddTo(k % 2 == 0 ? positive : negative, wide::DividedBySmall(0, power, 2 * k + 1));
  }
  return wide::Difference(positive, negative);
}

// pi/4 = 4 atan(1/5) - atan(1/239).
template <int M>
WideFraction<M> PiOver4() {
  WideFraction<M> four;
  wide::MultiplySmall(AtanOfInverse<M>(5), 4, four);  // 0.79, no integer part
  return wide::Difference(four, AtanOfInverse<M>(239));
}

// ln(2^bits / c) = 2 atanh((2^bits - c) / (2^bits + c)), for c in
// [2^(bits-1), 2^bits], bits <= 30: the ratio at most 1/3.
template <int M>
WideFraction<M> LogOfPowerOverInteger(int bits, Word c) {
  const Word p = (Word{1} << bits) - c, q = (Word{1} << bits) + c;
  if (p == 0) return {};
  return wide::ShiftedLeft(AtanhOfRatio<M>(p, q), 1);  // below ln 2 < 1
}

// The sum of the terms first, first step, ... while they last, each the last
// one times step(k, term): the series summed at M words; with alternating
// the terms' signs alternate. Every sum here is a fraction.
template <int M, typename Step>
WideFraction<M> Summed(WideFraction<M> term, bool alternating, Step step) {
  WideFraction<M> positive = term, negative{};
  for (Word k = 1; !term.IsZero(); ++k) {
    term = step(k, term);
    wide::AddTo(alternating && k % 2 == 1 ? negative : positive, term);
  }
  return wide::Difference(positive, negative);
}

}  // namespace computed

template <int N>
struct ComputedConstants {
  static constexpr int Words = N;
  // The reduced fraction to two more words than the result, and 2/pi to six
  // more: the reduction's product then keeps 64 N + 250 bits below the
  // binary point for |x| < 2^63, and up to 128 of the fraction's leading bits
  // may cancel. At a run-time width both grow with it (the fraction to 2N + 2
  // words, 2/pi to 2N + 6), so that however near x lies to a multiple of
  // pi/2, a wide enough width keeps what is left: widening alone then
  // decides every argument.
  static constexpr int ReductionWords = N < wide::Runtime ? N + 2 : 2 * N + 2;
  static constexpr int TwoOverPiWords = ReductionWords + 4;
  using Fraction = WideFraction<N>;
  static constexpr int M = N + 1;  // the width the values are summed at
  using Long = WideFraction<M>;

  // 2/pi = 1 / (1 + (pi/2 - 1)) and 256/ln2 / 2^9 = 1 / (1 + (2 ln2 - 1)):
  // each reciprocal within 12 units of its width, one word wider than kept,
  // and cut. TwoOverPi and ExpScale are their words, as the reductions'
  // exact products read them.
  WideFraction<TwoOverPiWords> twoOverPi =
      computed::Cut<TwoOverPiWords>(exact_detail::Reciprocal(wide::ShiftedLeft(computed::PiOver4<TwoOverPiWords + 1>(), 1)));
  WideFraction<N + 1> expScale =
      computed::Cut<N + 1>(exact_detail::Reciprocal(wide::ShiftedLeft(computed::LogOfPowerOverInteger<M + 1>(1, 1), 1)));
  Long piOver4 = computed::PiOver4<M>(), ln2 = computed::LogOfPowerOverInteger<M>(1, 1);
  const decltype(twoOverPi.W)& TwoOverPi = twoOverPi.W;
  const decltype(expScale.W)& ExpScale = expScale.W;

  ComputedConstants() = default;
  ComputedConstants(const ComputedConstants&) = delete;  // TwoOverPi and ExpScale refer to its own words
  ComputedConstants& operator=(const ComputedConstants&) = delete;

  Fraction PiOver4() const { return computed::Cut<N>(piOver4); }
  Fraction HalfPiMinusOne() const { return computed::Cut<N>(wide::ShiftedLeft(piOver4, 1)); }
  WideFraction<N + 1> Ln2() const { return ln2; }
  Fraction Ln2Over256() const { return computed::Cut<N>(wide::ShiftedRight(ln2, 8)); }

  // 2^(j/256) / 2 = (1 + (e^y - 1)) / 2, y = j ln2 / 256 < ln 2, so that
  // e^y - 1 < 1: the sum of y^k / k! from k = 1.
  Fraction HalfTwoToJOver256(int j) const {
    const Long y = computed::TimesRatio(ln2, static_cast<Word>(j), 256);
    Long em1 = computed::Summed<M>(y, false, [&](Word k, const Long& term) {
      return wide::DividedBySmall(0, wide::Product(term, y), k + 1);
    });
    Long half = wide::ShiftedRight(em1, 1);
    half.W[0] |= Word{1} << 63;
    return computed::Cut<N>(half);
  }
  // sin a = a - a^3/3! + ..., 1 - cos a = a^2/2! - a^4/4! + ..., a = j/64
  // <= 50/64; a^2 = j^2 / 4096 is applied as a ratio, exactly but for the cut.
  Fraction SineOfJOver64(int j) const {
    const Word j2 = static_cast<Word>(j * j);
    return computed::Cut<N>(computed::Summed<M>(computed::Ratio<M>(static_cast<Word>(j), 64), true,
                                                [&](Word k, const Long& term) {
                                                  const Long t = computed::TimesRatio(term, j2, 4096);
                                                  return wide::DividedBySmall(0, t, 2 * k * (2 * k + 1));
                                                }));
  }
  Fraction CosineOfJOver64(int j) const {
    const Word j2 = static_cast<Word>(j * j);
    const Long oneMinus = computed::Summed<M>(computed::Ratio<M>(j2, 8192), true, [&](Word k, const Long& term) {
      const Long t = computed::TimesRatio(term, j2, 4096);
      return wide::DividedBySmall(0, t, (2 * k + 1) * (2 * k + 2));
    });
    return computed::Cut<N>(wide::Complement(oneMinus));
  }
  // Euler's series: atan x = sum of 2^2k (k!)^2 / (2k + 1)! x^(2k+1) /
  // (1 + x^2)^(k+1), each term the last times 2k / (2k + 1) x^2 / (1 + x^2)
  // <= 1/2, x = j/128.
  Fraction AtanOfJOver128(int j) const {
    const Word j2 = static_cast<Word>(j * j), d = 16384 + j2;
    if (j == 0) return {};
    return computed::Cut<N>(computed::Summed<M>(computed::Ratio<M>(128 * static_cast<Word>(j), d), false,
                                                [&](Word k, const Long& term) {
                                                  return computed::TimesRatio(computed::TimesRatio(term, j2, d),
                                                                              2 * k, 2 * k + 1);
                                                }));
  }
  Fraction MinusLogC1(int i) const { return computed::Cut<N>(computed::LogOfPowerOverInteger<M>(11, tables::LogC1[i])); }
  Fraction MinusLogC2(int j) const { return computed::Cut<N>(computed::LogOfPowerOverInteger<M>(20, tables::LogC2[j])); }

  // The series, summed at M words until their terms vanish: the cut tail is
  // below the last term, far below a unit of N words.
  Fraction ExpSeries(const Fraction& r) const {  // sum of r^k / (k + 2)!
    const Long z = Widened(r);
    return computed::Cut<N>(computed::Summed<M>(computed::Ratio<M>(1, 2), false, [&](Word k, const Long& term) {
      return wide::DividedBySmall(0, wide::Product(term, z), k + 2);
    }));
  }
  Fraction SineSeries(const Fraction& x) const {  // sum of (-z)^k / (2k + 3)!
    const Long z = Widened(x);
    return computed::Cut<N>(computed::Summed<M>(computed::Ratio<M>(1, 6), true, [&](Word k, const Long& term) {
      return wide::DividedBySmall(0, wide::Product(term, z), (2 * k + 2) * (2 * k + 3));
    }));
  }
  Fraction CosineSeries(const Fraction& x) const {  // sum of (-z)^k / (2k + 2)!
    const Long z = Widened(x);
    return computed::Cut<N>(computed::Summed<M>(computed::Ratio<M>(1, 2), true, [&](Word k, const Long& term) {
      return wide::DividedBySmall(0, wide::Product(term, z), (2 * k + 1) * (2 * k + 2));
    }));
  }
  Fraction AtanSeries(const Fraction& x) const { return PowerSeries(x, true, 3, 2); }  // (-z)^k / (2k + 3)
  Fraction LogSeries(const Fraction& u, bool alternating) const {  // (-+u)^k / (k + 2)
    return PowerSeries(u, alternating, 2, 1);
  }

 private:
  static Long Widened(const Fraction& f) {
    Long w{};
    for (int i = 0; i < wide::Width<N>(); ++i) w.W[i] = f.W[i];
    return w;
  }
  // The sum of (-+z)^k / (first + step k).
  static Fraction PowerSeries(const Fraction& x, bool alternating, Word first, Word step) {
    const Long z = Widened(x);
    Long positive = computed::Ratio<M>(1, first), negative{};
    Long zk = z;
    for (Word k = 1; !zk.IsZero(); ++k) {
      wide::AddTo(alternating && k % 2 == 1 ? negative : positive, wide::DividedBySmall(0, zk, first + step * k));
      zk = wide::Product(zk, z);
    }
    return computed::Cut<N>(wide::Difference(positive, negative));
  }
};

}  // namespace exact_constants

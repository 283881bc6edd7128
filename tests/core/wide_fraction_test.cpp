// The wide fixed-point arithmetic against Python's integers
// (scripts/wide_fraction_cases.py): sums, differences, shifts, products,
// small multipliers and divisors, at word edges and at random, for two words
// (where the compiler's 128-bit integers serve) and three (the templates
// alone); and the templates for two words too, and the 32-bit products, so
// that a target without 128-bit integers computes the same; and all of it at
// run-time widths.

#include "wide_fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using wide::WideFraction;
using wide::Word;

struct WordProductCase {
  Word A, B, High, Low;
};
template <int N>
struct SumCase {
  Word A[N], B[N], Sum[N];
  bool Carry;
  Word Difference[N];
  bool Borrow;
  Word Product[N];  // the true product cut to N words
};
template <int N>
struct ShiftCase {
  Word A[N];
  int Shift;
  Word Left[N], Right[N];
  int LeadingZeros;
  Word Complement[N];
};
template <int N>
struct SmallCase {
  Word A[N], K, Integer, Fraction[N];  // a k = Integer + Fraction
  Word Dividend, Divisor, Quotient[N];  // (Dividend + a) / Divisor
};

#include "wide_fraction_cases.inc"

template <int N>
WideFraction<N> F(const Word (&w)[N]) {
  return WideFraction<N>::From(w);
}

TEST(WideFraction, WordProductsBothWays) {
  for (const WordProductCase& c : WordProductCases) {
    const wide::WordProduct p = wide::MultiplyWords(c.A, c.B), h = wide::MultiplyWordsByHalves(c.A, c.B);
    EXPECT_EQ(p.High, c.High) << std::hex << c.A << " " << c.B;
    EXPECT_EQ(p.Low, c.Low) << std::hex << c.A << " " << c.B;
    EXPECT_EQ(h.High, c.High) << std::hex << c.A << " " << c.B;
    EXPECT_EQ(h.Low, c.Low) << std::hex << c.A << " " << c.B;
  }
}

// The product is below the true one by less than 2N units, never above.
template <int N>
void CheckProduct(const WideFraction<N>& got, const Word (&exact)[N], Word bound) {
  WideFraction<N> gap = F(exact);
  ASSERT_FALSE(wide::SubtractFrom(gap, got)) << "above the true product";
  for (int i = 0; i < N - 1; ++i) ASSERT_EQ(gap.W[i], 0u);
  EXPECT_LT(gap.W[N - 1], bound);
}

template <int N, typename Sum, typename Difference, typename Product>
void CheckSums(const SumCase<N> (&cases)[24], Sum sum, Difference difference, Product product) {
  for (const SumCase<N>& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " " << c.B[0]);
    WideFraction<N> s = F(c.A), d = F(c.A);
    EXPECT_EQ(sum(s, F(c.B)), c.Carry);
    EXPECT_EQ(s, F(c.Sum));
    EXPECT_EQ(difference(d, F(c.B)), c.Borrow);
    EXPECT_EQ(d, F(c.Difference));
    CheckProduct(product(F(c.A), F(c.B)), c.Product, 2 * N);
  }
}

TEST(WideFraction, SumsDifferencesAndProducts) {
  // Two words: the 128-bit overloads, then the templates themselves.
  CheckSums<2>(
      SumCases2, [](WideFraction<2>& a, const WideFraction<2>& b) { return wide::AddTo(a, b); },
      [](WideFraction<2>& a, const WideFraction<2>& b) { return wide::SubtractFrom(a, b); },
      [](const WideFraction<2>& a, const WideFraction<2>& b) { return wide::Product(a, b); });
  CheckSums<2>(
      SumCases2, [](WideFraction<2>& a, const WideFraction<2>& b) { return wide::AddTo<2>(a, b); },
      [](WideFraction<2>& a, const WideFraction<2>& b) { return wide::SubtractFrom<2>(a, b); },
      [](const WideFraction<2>& a, const WideFraction<2>& b) { return wide::Product<2>(a, b); });
  CheckSums<3>(
      SumCases3, [](WideFraction<3>& a, const WideFraction<3>& b) { return wide::AddTo(a, b); },
      [](WideFraction<3>& a, const WideFraction<3>& b) { return wide::SubtractFrom(a, b); },
      [](const WideFraction<3>& a, const WideFraction<3>& b) { return wide::Product(a, b); });
  // The two products of two words are the same partial products.
  for (const SumCase<2>& c : SumCases2)
    EXPECT_EQ(wide::Product(F(c.A), F(c.B)), wide::Product<2>(F(c.A), F(c.B)));
}

template <int N, std::size_t Count>
void CheckShifts(const ShiftCase<N> (&cases)[Count]) {
  for (const ShiftCase<N>& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " by " << std::dec << c.Shift);
    const WideFraction<N> a = F(c.A);
    EXPECT_EQ(wide::ShiftedLeft(a, c.Shift), F(c.Left));
    EXPECT_EQ(wide::ShiftedRight(a, c.Shift), F(c.Right));
    EXPECT_EQ(wide::ShiftedLeft<N>(a, c.Shift), F(c.Left));
    EXPECT_EQ(wide::ShiftedRight<N>(a, c.Shift), F(c.Right));
    if (c.Shift < 64) {
      EXPECT_EQ(wide::ShiftedLeftBits(a, c.Shift), F(c.Left));
    }
    EXPECT_EQ(wide::LeadingZeros(a), c.LeadingZeros);
    EXPECT_EQ(wide::LeadingZeros<N>(a), c.LeadingZeros);
    EXPECT_EQ(wide::Complement(a), F(c.Complement));
    EXPECT_EQ(wide::Complement<N>(a), F(c.Complement));
  }
}

TEST(WideFraction, ShiftsLeadingZerosAndComplements) {
  CheckShifts<2>(ShiftCases2);
  CheckShifts<3>(ShiftCases3);
}

template <int N, std::size_t Count>
void CheckSmall(const SmallCase<N> (&cases)[Count]) {
  for (const SmallCase<N>& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " k " << c.K << " d " << c.Divisor);
    WideFraction<N> fraction;
    EXPECT_EQ(wide::MultiplySmall(F(c.A), c.K, fraction), c.Integer);
    EXPECT_EQ(fraction, F(c.Fraction));
    EXPECT_EQ(wide::DividedBySmall(c.Dividend, F(c.A), c.Divisor), F(c.Quotient));
  }
}

TEST(WideFraction, SmallMultipliersAndDivisors) {
  CheckSmall<2>(SmallCases2);
  CheckSmall<3>(SmallCases3);
}

// The same cases at a run-time width of N words (the words in a vector,
// the loops' bounds read while running), as the last path uses beyond its
// compile-time widths.
using RunTime = WideFraction<wide::Runtime>;

template <int N>
RunTime R(const Word (&w)[N]) {
  return RunTime::From(w);
}
std::vector<Word> V(const RunTime& f) { return f.W; }
template <int N>
std::vector<Word> V(const Word (&w)[N]) {
  return std::vector<Word>(w, w + N);
}

template <int N, std::size_t Shifts, std::size_t Smalls>
void CheckAtRunTime(const SumCase<N> (&sums)[24], const ShiftCase<N> (&shifts)[Shifts],
                    const SmallCase<N> (&smalls)[Smalls]) {
  const wide::RuntimeWidth width(N);
  ASSERT_EQ(RunTime{}.W.size(), static_cast<std::size_t>(N));
  ASSERT_EQ((WideFraction<wide::Runtime + 1>{}.W.size()), static_cast<std::size_t>(N + 1));
  for (const SumCase<N>& c : sums) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " " << c.B[0]);
    RunTime s = R(c.A), d = R(c.A);
    EXPECT_EQ(wide::AddTo(s, R(c.B)), c.Carry);
    EXPECT_EQ(V(s), V(c.Sum));
    EXPECT_EQ(wide::SubtractFrom(d, R(c.B)), c.Borrow);
    EXPECT_EQ(V(d), V(c.Difference));
    // The same partial products as at a compile-time width.
    EXPECT_EQ(V(wide::Product(R(c.A), R(c.B))), V(wide::Product<N>(F(c.A), F(c.B)).W));
  }
  for (const ShiftCase<N>& c : shifts) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " by " << std::dec << c.Shift);
    const RunTime a = R(c.A);
    EXPECT_EQ(V(wide::ShiftedLeft(a, c.Shift)), V(c.Left));
    EXPECT_EQ(V(wide::ShiftedRight(a, c.Shift)), V(c.Right));
    if (c.Shift < 64) {
      EXPECT_EQ(V(wide::ShiftedLeftBits(a, c.Shift)), V(c.Left));
    }
    EXPECT_EQ(wide::LeadingZeros(a), c.LeadingZeros);
    EXPECT_EQ(V(wide::Complement(a)), V(c.Complement));
  }
  for (const SmallCase<N>& c : smalls) {
    SCOPED_TRACE(testing::Message() << std::hex << c.A[0] << " k " << c.K << " d " << c.Divisor);
    RunTime fraction;
    EXPECT_EQ(wide::MultiplySmall(R(c.A), c.K, fraction), c.Integer);
    EXPECT_EQ(V(fraction), V(c.Fraction));
    EXPECT_EQ(V(wide::DividedBySmall(c.Dividend, R(c.A), c.Divisor)), V(c.Quotient));
  }
}

TEST(WideFraction, RunTimeWidthsComputeAsTheCompileTimeOnes) {
  CheckAtRunTime<2>(SumCases2, ShiftCases2, SmallCases2);
  CheckAtRunTime<3>(SumCases3, ShiftCases3, SmallCases3);
  EXPECT_EQ(wide::Width<wide::Runtime>(), 0) << "the width outlived its scope";
}

}  // namespace

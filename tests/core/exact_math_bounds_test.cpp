// The error bounds of the correctly rounded functions' paths: no scaling of
// an error can wrap it back to a small, wrongly decisive bound.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "correct_rounding.h"
#include "exact_math.h"
#include "exact_math_detail.h"
#include "exact_math_paths.h"
#include "math_reference.h"

namespace {

using correct_rounding::Undecidable;
using wide::Word;

// Arguments whose reduction against pi/2 leaves a fraction of the quarter
// turn in [2^-64, 2^-63): 63 of its 64 leading bits lost, found by
// continued fractions of 2^k 2/pi. Among them the Extended nearest 2 pi
// (4001c90f...c235). The fast path cannot decide any of them.
const char* const NearMultiplesOfHalfPi[] = {
    "3fffc90fdaa22168c236",
    "4000c90fdaa22168c234",
    "4001c90fdaa22168c235",
    "4002afeddf4ddd3ba9ee",
    "4003d5a0d84c437f4e58",
    "4004fb53d14aa9c2f2c2",
    "4005e87a54cb76a1208d",
    "4006985e03aedd51632c",
    "4007cdc639c1ee3136c2",
    "4008b3121eb865c14cf7",
    "4008f3ddbaada5858f8d",
    "400c8cfa9dccae6cf42c",
    "400cb039453fda083137",
    "400cd377ecb305a36e42",
    "400cf6b69426313eab4d",
    "400eb00bb7a8514c9f7b",
    "400f8ce3d700ea0f2b4e",
    "400fd34a5f1b7ce7dc86",
    "4010f689068ea8831991",
    "40138877bccc4fca2e03",
    "4013b0171b0e337b83ea",
    "4013e0834a536987eff8",
    "4015902c601bf41fbdf3",
    "4017ac3cc9666150bbf2",
    "4017c84d32b0ce81b9f1",
    "40198f35cbb1ff950bf5",
    "4019e5543065303d69ee",
    "401b80eff1f24bd9e076",
    "401bb322112bbe0ba532",
    "401cda80fa882adfb30f",
    "401cf39a0a24e3f8956d",
    "401f9a09018f04f2c2d4",
    "401fc08b41f2c62f7389",
    "401fe70d8256876c243e",
    "4021b3abfac7294a3f6b",
    "402293995df9368028c5",
    "4022da2e3b2aea86f020",
    "4023a3a2ac602fe53418",
    "4027cec0db0ac22a4eb6",
    "4028dc63bebd70d2bdb8",
    "40299e795d34bd49d6c9",
    "4029d5924ce4197e8637",
    "402af11ec4bbc798ddee",
    "402c941bda3591e6c6ae",
    "402cc29d4f78acbfd24e",
    "402cde29c7505ada2a05",
    "402eab5c94d71f534c7e",
    "402ef56a81f1e846afd5",
    "4030a58c662ebbf82b0a",
    "4030a8747d82eda5bbc4",
    "4032a70071d8d4cef367",
    "403392abe7fd8385a01d",
    "4033d11d913990386258",
    "4034c6f34c4be793b8b3",
    "4034fb3ab09a4ba1d149",
    "40368aaf3160bed46eca",
    "4036bef695af22e28760",
    "4037ea2a7c385045b27a",
    "4039a4d2e387f0db7b15",
    "403b8cf410d20c7f2a29",
    "403b98e37a2cfead529f",
};

TEST(ExactMathBounds, FastReductionLosingAlmostAllBitsIsSentOn) {
  for (const char* hex : NearMultiplesOfHalfPi) {
    const ExtendedBits bits = BitsOf(FromHex(hex));
    const exact_detail::Unpacked u = exact_detail::Unpack(bits);
    for (unsigned quarter : {0u, 1u}) {
      const auto fast = exact_paths::FastPath::SineOrCosine(false, u.Significand, u.Power, quarter);
      Extended ignored;
      EXPECT_GE(fast.Error, Undecidable) << hex << " quarter " << quarter;
      EXPECT_FALSE(correct_rounding::Decide(fast, ignored)) << hex << " quarter " << quarter;
    }
  }
}

// Scaling an error up saturates: {error, shift, scaled}.
TEST(ExactMathBounds, ScaledErrorsSaturate) {
  const struct {
    Word error;
    int shift;
    Word scaled;
  } cases[] = {
      {1, 0, 1},
      {5, 3, 40},
      {Word{1} << 50, 11, Word{1} << 61},       // the largest exact scaling
      {Word{1} << 50, 12, Undecidable},         // reaches it
      {Word{1} << 50, 39, Undecidable},         // would be 2^89, wrapped to 2^25
      {(Word{1} << 63) + 8, 1, Undecidable},    // doubling would wrap to 16
      {1, 62, Undecidable},
      {1, 63, Undecidable},
      {Undecidable, 0, Undecidable},
      {Undecidable - 1, 0, Undecidable - 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(correct_rounding::ScaledError(c.error, c.shift), c.scaled) << c.error << " << " << c.shift;
}

// A fraction with 39 leading zeros normalized with the sine's largest error:
// scaled by 2^39 it must not come back as a small bound.
TEST(ExactMathBounds, NormalizedNeverWrapsTheError) {
  wide::WideFraction<2> f{};
  f.W[0] = Word{1} << 24;  // 39 leading zeros
  const auto a = exact_detail::Normalized(false, f, Word{1} << 50);
  EXPECT_EQ(a.Error, Undecidable);
  const auto small = exact_detail::Normalized(false, f, 1);
  EXPECT_EQ(small.Error, Word{1} << 39);
  EXPECT_EQ(small.Exponent, -39);
}

}  // namespace

namespace {

bool FunctionOf(const MathReferenceRow& row, ExactFunction& function) {
  const struct {
    const char* name;
    ExactFunction function;
  } names[] = {{"SIN", ExactFunction::Sine},
               {"COS", ExactFunction::Cosine},
               {"EXP", ExactFunction::Exponential},
               {"LN", ExactFunction::Logarithm},
               {"ATAN", ExactFunction::Arctangent}};
  for (const auto& n : names)
    if (IsFunction(row, n.name)) {
      function = n.function;
      return true;
    }
  return false;
}

// The last path started at 2 words (128 bits, too few for a result within
// about 2^-56 ulp of a boundary) must widen and still give the correctly
// rounded value: every reference row nearer a boundary than 2^-50 ulp, and
// each counted once.
TEST(ExactMathLastPath, ANarrowStartWidensToTheCorrectRounding) {
  int hard = 0;
  for (const MathReferenceRow& row : MathReferenceRows) {
    ExactFunction function;
    if (row.Distance >= -50 || !FunctionOf(row, function)) continue;
    const Extended x = FromHex(row.Argument);
    const std::uint64_t before = LastPathsTaken();
    const Extended value = ByLastPath(function, x, 2);
    EXPECT_EQ(ExtendedHex(value), row.Rounded) << row.Function << "(" << row.Argument << ")";
    // The immediate cases (tiny arguments) never reach a path.
    if (LastPathsTaken() != before) {
      EXPECT_EQ(LastPathsTaken(), before + 1);
      ++hard;
    }
  }
  EXPECT_GT(hard, 0) << "the reference table has no hard cases";
}

// With the compile-time widths cut to 2 words, the rows those cannot decide
// (below 2^-60 ulp, TwoWordsCannotDecideTheHardestRows) go on at run-time
// widths, 4 words and doubling, until decided: each gives its correctly
// rounded value, decided beyond the compile-time widths, where a path that
// gave up at its widest would round its 2-word value.
TEST(ExactMathLastPath, PastTheCompileTimeWidthsItWidensAtRunTime) {
  int runTime = 0;
  for (const MathReferenceRow& row : MathReferenceRows) {
    ExactFunction function;
    if (row.Distance >= -60 || !FunctionOf(row, function)) continue;
    const Extended x = FromHex(row.Argument);
    const std::uint64_t before = LastPathsTaken();
    const Extended value = ByLastPath(function, x, 2, 2);
    EXPECT_EQ(ExtendedHex(value), row.Rounded) << row.Function << "(" << row.Argument << ")";
    if (LastPathsTaken() == before) continue;  // an immediate case
    if (LastPathDecidedWords() > 2) ++runTime;
  }
  EXPECT_GT(runTime, 0) << "no row went on past 2 words";
}

// The run-time widths compute what the compile-time ones do: at 6 words,
// e^x, ln x and atan x give the same approximation, word for word and with
// the same bound, as WidePath<6>. Sine and cosine reduce with twice as many
// words of 2/pi at a run-time width, so their approximations differ; each
// must still hold the reference's value in its interval. Over the rows
// nearest a boundary and every 23rd of the rest (each run-time call
// computes its constants afresh).
TEST(ExactMathLastPath, RunTimeWidthsMatchTheCompileTimeOnes) {
  using Static = exact_paths::WidePath<6>;
  using Dynamic = exact_paths::WidePath<wide::Runtime>;
  int compared = 0, index = 0;
  for (const MathReferenceRow& row : MathReferenceRows) {
    ExactFunction function;
    if (!FunctionOf(row, function) || (row.Distance >= -40 && index++ % 23 != 0)) continue;
    PathApproximations kept;
    if (!ApproximationsOf(function, FromHex(row.Argument), kept)) continue;
    const ExtendedBits bits = BitsOf(FromHex(row.Argument));
    const exact_detail::Unpacked u = exact_detail::Unpack(bits);
    const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
    const wide::RuntimeWidth width(6);
    auto same = [&](const correct_rounding::Approximation<6>& a,
                    const correct_rounding::Approximation<wide::Runtime>& b) {
      ASSERT_EQ(b.Significand.W.size(), 6u);
      EXPECT_EQ(a.Negative, b.Negative) << row.Argument;
      EXPECT_EQ(a.Exponent, b.Exponent) << row.Argument;
      EXPECT_EQ(a.Error, b.Error) << row.Argument;
      for (int i = 0; i < 6; ++i) EXPECT_EQ(a.Significand.W[i], b.Significand.W[i]) << row.Argument << " word " << i;
    };
    switch (function) {
      case ExactFunction::Exponential:
        same(Static::Exponential(negative, bits.Significand, u.Power),
             Dynamic::Exponential(negative, bits.Significand, u.Power));
        break;
      case ExactFunction::Arctangent:
        same(Static::Arctangent(negative, bits.Significand, u.Power),
             Dynamic::Arctangent(negative, bits.Significand, u.Power));
        break;
      case ExactFunction::Logarithm: {
        // Outside the range next to 1 (its own entry point).
        if (u.Power == 1 || u.Power == 0) continue;
        same(Static::Logarithm(u.Significand, u.Power - 1), Dynamic::Logarithm(u.Significand, u.Power - 1));
        break;
      }
      case ExactFunction::Sine:
      case ExactFunction::Cosine: {
        const unsigned quarter = function == ExactFunction::Sine ? 0 : 1;
        Extended value;
        ASSERT_TRUE(correct_rounding::Decide(
            Dynamic::SineOrCosine(negative, u.Significand, u.Power, quarter), value))
            << row.Argument;
        EXPECT_EQ(ExtendedHex(value), row.Rounded) << row.Function << "(" << row.Argument << ")";
        break;
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 1000);
}

// That start is too narrow indeed: at 2 words the exponential's hardest
// rows are undecided, at 4 they are decided.
TEST(ExactMathLastPath, TwoWordsCannotDecideTheHardestRows) {
  int hard = 0;
  for (const MathReferenceRow& row : MathReferenceRows) {
    if (!IsFunction(row, "EXP") || row.Distance >= -60) continue;
    const ExtendedBits bits = BitsOf(FromHex(row.Argument));
    const int field = bits.SignExponent & ExtendedExponentMask;
    if (field < ExtendedExponentBias - 65) continue;  // e^x rounds to 1 at once
    const bool negative = (bits.SignExponent & ExtendedSignBit) != 0;
    const int power = field - ExtendedExponentBias + 1;
    Extended value;
    EXPECT_FALSE(correct_rounding::Decide(
        exact_paths::WidePath<2>::Exponential(negative, bits.Significand, power), value))
        << row.Argument;
    ASSERT_TRUE(correct_rounding::Decide(
        exact_paths::WidePath<4>::Exponential(negative, bits.Significand, power), value))
        << row.Argument;
    EXPECT_EQ(ExtendedHex(value), row.Rounded) << row.Argument;
    ++hard;
  }
  EXPECT_GT(hard, 0);
}

// Whether the intervals a +- a.Error and b +- b.Error meet: both values
// taken to M + 1 words in units of 2^(a.Exponent + 1 - 64(M + 1)), the
// errors with them (rounded up by a unit for the bit shifted out).
template <int N, int M>
bool Meet(const correct_rounding::Approximation<N>& a, const correct_rounding::Approximation<M>& b) {
  static_assert(M >= N);
  constexpr int T = M + 1;
  const int d = b.Exponent - a.Exponent;
  if (a.Negative != b.Negative || d < -1 || d > 1) return false;
  auto placed = [](const auto& f, int shift) {
    wide::WideFraction<T> w{};
    for (int i = 0; i < static_cast<int>(sizeof(f.W) / sizeof(Word)); ++i) w.W[i] = f.W[i];
    return wide::ShiftedRight(w, shift);
  };
  auto error = [&](Word units, int lastWord, int shift) {
    wide::WideFraction<T> e{};
    e.W[lastWord] = units;
    e = wide::ShiftedRight(e, shift);
    wide::AddUnits(e, 1);
    return e;
  };
  const wide::WideFraction<T> x = placed(a.Significand, 1), y = placed(b.Significand, 1 - d);
  wide::WideFraction<T> distance = x;
  if (wide::SubtractFrom(distance, y)) distance = wide::Difference(y, x);
  wide::WideFraction<T> reach = error(a.Error, N - 1, 1);
  wide::AddTo(reach, error(b.Error, M - 1, 1 - d));
  return !wide::SubtractFrom(reach, distance);
}

// For every reference row: the value at 384 bits (its error near 2^-370,
// taken as the true value) lies within the fast and the accurate paths'
// stated intervals, the fast interval holds the accurate value, the two
// tests of the fast result (the 128-bit one and the general one) agree,
// and the 384-bit value, with every constant computed rather than read
// from the tables, rounds to the reference.
TEST(ExactMathBounds, EveryPathsIntervalHoldsTheTrueValue) {
  for (const MathReferenceRow& row : MathReferenceRows) {
    ExactFunction function;
    PathApproximations a;
    if (!FunctionOf(row, function) || !ApproximationsOf(function, FromHex(row.Argument), a)) continue;
    SCOPED_TRACE(std::string(row.Function) + "(" + row.Argument + ")");
    Extended wide;
    ASSERT_TRUE(correct_rounding::Decide(a.Wide, wide));
    EXPECT_EQ(ExtendedHex(wide), row.Rounded);
    if (a.Fast.Error < Undecidable) {
      EXPECT_TRUE(Meet(a.Fast, a.Wide)) << "fast";
      EXPECT_TRUE(Meet(a.Fast, a.Accurate)) << "fast and accurate";
    }
    if (a.Accurate.Error < Undecidable) {
      EXPECT_TRUE(Meet(a.Accurate, a.Wide)) << "accurate";
    }
    Extended general = 0, joined = 0;
    const bool byGeneral = correct_rounding::Decide<2>(a.Fast, general);
    EXPECT_EQ(correct_rounding::Decide(a.Fast, joined), byGeneral);
    if (byGeneral) {
      EXPECT_EQ(ExtendedHex(joined), ExtendedHex(general));
    }
  }
}

}  // namespace

// The elementary functions: every result the correctly rounded true value,
// the hard cases through the accurate path, the special cases exact, and the
// symmetries kept. The reference rows (scripts/exact_math_reference.py) hold
// structural hard cases, the hardest of the searches (random and structured,
// tests/core/exact_math_hard_cases.txt), and 10,000 random arguments per
// function.

#include "exact_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "math_reference.h"

namespace {

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended HalfPi = 0xc90fdaa22168c235p-63L;  // pi/2 rounded

Extended Apply(const char* function, Extended x) {
  const std::string name = function;
  if (name == "SIN") return Sine(x);
  if (name == "COS") return Cosine(x);
  if (name == "EXP") return Exponential(x);
  if (name == "LN") return Logarithm(x);
  if (name == "ATAN") return Arctangent(x);
  if (name == "SQRT") return SquareRoot(x);
  ADD_FAILURE() << "no function " << function;
  return NaN;
}

// The accurate path decides every row: the last path never runs on them.
TEST(ExactMath, EveryResultIsCorrectlyRounded) {
  const std::uint64_t lastPaths = LastPathsTaken();
  for (const MathReferenceRow& row : MathReferenceRows) {
    EXPECT_EQ(ExtendedHex(Apply(row.Function, FromHex(row.Argument))), row.Rounded)
        << row.Function << "(" << row.Argument << "), 2^" << row.Distance
        << " ulp from a rounding boundary";
  }
  EXPECT_EQ(LastPathsTaken(), lastPaths);
}

// Below these magnitudes the functions give x or 1 straight away (proved in
// exact_math.cpp), so no path computes anything.
bool Immediate(const MathReferenceRow& row) {
  const int field = BitsOf(FromHex(row.Argument)).SignExponent & ExtendedExponentMask;
  if (IsFunction(row, "EXP")) return field < ExtendedExponentBias - 65;
  if (IsFunction(row, "LN")) return false;
  return field < ExtendedExponentBias - 32;
}

// The fast path's error bound is never below 2^43 units of 2^-128 of its
// significand (the logarithm's; the others' are larger), that is 2^-21 ulp of
// a normal result: no true value nearer a boundary than 2^-22 ulp can be
// decided there. Each of those must take the accurate path, and must come out
// right (checked above).
TEST(ExactMath, ResultsNearABoundaryTakeTheAccuratePath) {
  int hard = 0;
  for (const MathReferenceRow& row : MathReferenceRows) {
    const bool normal = (BitsOf(FromHex(row.Rounded)).SignExponent & ExtendedExponentMask) != 0;
    if (row.Distance >= -22 || !normal || Immediate(row)) continue;
    ++hard;
    const std::uint64_t before = AccuratePathsTaken();
    Apply(row.Function, FromHex(row.Argument));
    EXPECT_EQ(AccuratePathsTaken(), before + 1)
        << row.Function << "(" << row.Argument << "), 2^" << row.Distance << " ulp";
  }
  EXPECT_GT(hard, 0) << "the reference table has no hard cases";
}

TEST(ExactMath, SineIsOddAndCosineEven) {
  for (const MathReferenceRow& row : MathReferenceRows) {
    const Extended x = FromHex(row.Argument);
    if (IsFunction(row, "SIN")) {
      EXPECT_EQ(ExtendedHex(Sine(-x)), ExtendedHex(-Sine(x))) << row.Argument;
    } else if (IsFunction(row, "COS")) {
      EXPECT_EQ(ExtendedHex(Cosine(-x)), ExtendedHex(Cosine(x))) << row.Argument;
    } else if (IsFunction(row, "ATAN")) {
      EXPECT_EQ(ExtendedHex(Arctangent(-x)), ExtendedHex(-Arctangent(x))) << row.Argument;
    }
  }
}

struct SpecialCase {
  const char* function;
  Extended x;
  Extended value;  // compared bit for bit; any NaN stands for every NaN
};

const SpecialCase SpecialCases[] = {
    {"SIN", 0, 0},
    {"SIN", -0.0L, -0.0L},
    {"SIN", 1e-4000L, 1e-4000L},
    {"SIN", Inf, NaN},
    {"SIN", 0x1p63L, NaN},  // beyond the reductions
    {"SIN", NaN, NaN},
    {"COS", 0, 1},
    {"COS", -0.0L, 1},
    {"COS", -Inf, NaN},
    {"EXP", 0, 1},
    {"EXP", -0.0L, 1},
    {"EXP", 1e-30L, 1},
    {"EXP", 11357.5L, Inf},
    {"EXP", 11356.6L, Inf},  // rounds beyond the largest finite value
    {"EXP", Inf, Inf},
    {"EXP", -11400, 0},   // below half the smallest denormal
    {"EXP", -11399.6L, 0},  // e^x below a quarter of it
    {"EXP", -Inf, 0},
    {"EXP", NaN, NaN},
    {"LN", 1, 0},
    {"LN", 0, -Inf},
    {"LN", -0.0L, -Inf},
    {"LN", -1, NaN},
    {"LN", Inf, Inf},
    {"LN", NaN, NaN},
    {"ATAN", -0.0L, -0.0L},
    {"ATAN", Inf, HalfPi},
    {"ATAN", -Inf, -HalfPi},
    {"ATAN", 1, 0xc90fdaa22168c235p-64L},  // pi/4 rounded
    {"SQRT", -0.0L, -0.0L},
    {"SQRT", Inf, Inf},
    {"SQRT", 4, 2},
    {"SQRT", -1, NaN},
};

TEST(ExactMath, SpecialValuesAreExact) {
  for (const SpecialCase& c : SpecialCases) {
    const Extended result = Apply(c.function, c.x);
    SCOPED_TRACE(std::string(c.function) + "(" + ExtendedHex(c.x) + ")");
    if (ExtendedIsNaN(c.value)) {
      EXPECT_TRUE(ExtendedIsNaN(result)) << ExtendedHex(result);
    } else {
      EXPECT_EQ(ExtendedHex(result), ExtendedHex(c.value));
    }
  }
}

// Arguments above 1 whose x + c (c = j/128, the table's point) is a power of
// two: there 1 + uc rounds to 1 in the fast path's quotient, and its
// reciprocal must still stand for 1 / (1 + uc). Results from mpmath.
const struct {
  const char* Argument;
  const char* Rounded;
} ArctangentWherePlusCIsAPowerOfTwo[] = {
    {"3fff8100000000000000", "3ffeca0edb4ccb47f443"},  // 129/128
    {"3fff8200000000000000", "3ffecb0bdff75d794100"},  // 130/128
    {"3fff8300000000000000", "3ffecc06eca162c498e6"},  // 131/128
    {"3fff8400000000000000", "3ffecd000549adec7159"},  // 132/128
    {"3fff8500000000000000", "3ffecdf72dee02c2da50"},  // 133/128
    {"3fff8600000000000000", "3ffeceec6a8ac2bb44a3"},  // 134/128
    {"3fff8700000000000000", "3ffecfdfbf1a9ce2b2ba"},  // 135/128
    {"3fff8800000000000000", "3ffed0d12f9641282f3a"},  // 136/128
    {"3fff8900000000000000", "3ffed1c0bff416df8e56"},  // 137/128
    {"3fff8a00000000000000", "3ffed2ae7427f668adbc"},  // 138/128
    {"3fff8b00000000000000", "3ffed39a5022e5e59c72"},  // 139/128
    {"4000ef00000000000000", "3fffa7924f784a010ea6"},  // 478/128
    {"4001fc00000000000000", "3fffb8e4fd5a20a593da"},  // 1008/128
    {"4002ff00000000000000", "3fffc10a83b458d3f26c"},  // 2040/128
    {"4003ffc0000000000000", "3fffc50f2feaac3b52f5"},  // 4092/128
    {"4004fff0000000000000", "3fffc70fc54c65b19934"},  // 8190/128
    {"4005fffc000000000000", "3fffc80fd7f7738aed7c"},  // 16383/128
};

TEST(ExactMath, ArctangentWherePlusCIsAPowerOfTwo) {
  for (const auto& row : ArctangentWherePlusCIsAPowerOfTwo) {
    EXPECT_EQ(ExtendedHex(Arctangent(FromHex(row.Argument))), row.Rounded) << row.Argument;
    EXPECT_EQ(ExtendedHex(Arctangent(-FromHex(row.Argument))), "b" + std::string(row.Rounded + 1))
        << "-" << row.Argument;
  }
}

// A NaN through the arctangent keeps its payload and sign, made quiet, as the
// x87 unit's own instructions pass NaNs on.
TEST(ExactMath, ArctangentPassesANaNOnQuiet) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"7fffc000000000000000", "7fffc000000000000000"},  // the default NaN
      {"ffffc000000000000000", "ffffc000000000000000"},  // the negative one
      {"7fffa000000000000001", "7fffe000000000000001"},  // a signalling NaN, quieted
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedHex(Arctangent(FromHex(c.in))), c.out) << c.in;
}

}  // namespace

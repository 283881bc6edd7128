// The elementary functions: every result within one ulp of the true value,
// the special cases exact, and the symmetries kept.

#include "x87_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math_reference.h"

namespace {

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended HalfPi = 0xc90fdaa22168c235p-63L;  // pi/2 rounded

// Maps the name used in both tables to the function it tests. An unknown name records a failure
// and returns NaN, and the calling loop carries on with its next row.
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

TEST(X87Math, EveryResultIsWithinAnUlpOfTheTrueValue) {
  for (const MathReferenceRow& row : MathReferenceRows) {
    const Extended result = Apply(row.Function, FromHex(row.Argument));
    // The true value comes in two parts, True and the smaller Rest. The failure message prints
    // both beside the result's exact hex.
    EXPECT_LE(UlpError(result, row), 1.0)
        << row.Function << "(" << row.Argument << ") gave " << ExtendedHex(result) << ", true "
        << row.True << " + " << row.Rest;
  }
}

TEST(X87Math, SineIsOddAndCosineEven) {
  for (const MathReferenceRow& row : MathReferenceRows) {
    const Extended x = FromHex(row.Argument);
    if (IsFunction(row, "SIN")) {
      // Comparing the hex text rather than the values makes the sign of zero count: == takes -0
      // and 0 as equal.
      EXPECT_EQ(ExtendedHex(Sine(-x)), ExtendedHex(-Sine(x))) << row.Argument;
    } else if (IsFunction(row, "COS")) {
      EXPECT_EQ(ExtendedHex(Cosine(-x)), ExtendedHex(Cosine(x))) << row.Argument;
    }
  }
}

struct SpecialCase {
  const char* function;
  Extended x;
  Extended value;  // compared bit for bit; any NaN stands for every NaN
};

// Several arguments sit just past a limit. Exp overflows above 16384 * ln 2, about 11356.5, so
// 11357.5 gives Inf. Half the smallest denormal is 2^-16446, about e^-11399.5, so -11400 gives 0.
// The sine of 1e-4000 is its argument, as the cubic term is far below one ulp.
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
    {"EXP", Inf, Inf},
    {"EXP", -11400, 0},   // below half the smallest denormal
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
    {"SQRT", -0.0L, -0.0L},
    {"SQRT", Inf, Inf},
    {"SQRT", 4, 2},
    {"SQRT", -1, NaN},
};

TEST(X87Math, SpecialValuesAreExact) {
  for (const SpecialCase& c : SpecialCases) {
    const Extended result = Apply(c.function, c.x);
    SCOPED_TRACE(std::string(c.function) + "(" + ExtendedHex(c.x) + ")");
    // NaN equals nothing, itself included, and its hex may differ in sign or payload, so a NaN row
    // asks for the class alone.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(result)) << ExtendedHex(result);
    } else {
      EXPECT_EQ(ExtendedHex(result), ExtendedHex(c.value));
    }
  }
}

}  // namespace

// The reductions: the values of the operators and functions, and their guards
// with inclusive bounds, each driven with exact values through the variable X.

#include "math_reference.h"
#include "parser_fixture.h"

namespace {

// The Extended next to a finite v, toward +inf or -inf, from the bits: the
// magnitude steps one unit, across binades and into and out of the denormals.
Extended Step(Extended v, bool up) {
  if (v == 0) return up ? std::numeric_limits<Extended>::denorm_min()
                        : -std::numeric_limits<Extended>::denorm_min();
  const ExtendedBits b = BitsOf(v);
  const bool negative = (b.SignExponent & ExtendedSignBit) != 0;
  int field = b.SignExponent & ExtendedExponentMask;
  std::uint64_t significand = b.Significand;
  if (up != negative) {  // away from zero
    if (++significand == 0) {
      significand = ExtendedIntegerBit;
      ++field;
    } else if (field == 0 && significand == ExtendedIntegerBit) {
      field = 1;
    }
  } else if (significand == ExtendedIntegerBit && field > 0) {
    significand = field == 1 ? ExtendedIntegerBit - 1 : ~std::uint64_t{0};
    --field;
  } else {
    --significand;
  }
  return ExtendedFromBits(static_cast<std::uint16_t>(field | (negative ? ExtendedSignBit : 0)),
                          significand);
}
Extended Up(Extended v) { return Step(v, true); }
Extended Down(Extended v) { return Step(v, false); }

// SQR's bound, 1E2466 rounded up: one unit above the Extended nearest to
// 1E2466.
const Extended SqrBound = 0xe.ab388127bccaff8p+8188L;
const Extended Denormal = std::numeric_limits<Extended>::denorm_min();

struct GuardCase {
  const char* text;
  Extended x;
  bool fails;  // with MathError and no error code
};

const GuardCase GuardCases[] = {
    // Division: a zero divisor of either sign, or a NaN one, fails; nothing else.
    {"1 / X", 0, true},
    {"1 / X", -0.0L, true},
    {"1 / X", NaN, true},
    {"1 / X", Denormal, false},  // infinite, but not an error
    {"X / 2", NaN, false},        // a NaN dividend passes through
    {"1 / (2 - 2)", 0, true},
    {"1 / -0", 0, true},
    // Power: the base must be greater than 0, and exponent * ln(base) within
    // [-11356, 11356].
    {"X ^ 2", 0, true},
    {"X ^ 2", -1, true},
    {"X ^ 2", NaN, true},
    {"X ^ 2", 1e-2000L, false},
    {"X ^ 2", Denormal, true},   // t is about -22710
    {"2 ^ X", NaN, true},
    {"2 ^ X", 16383, false},
    {"2 ^ X", 16384, true},       // t is about 11356.5
    {"2 ^ X", -16383, false},
    {"2 ^ X", -16384, true},
    {"1 ^ X", Inf, true},         // 0 * inf is NaN
    // EXP: [-11356, 11356], bounds included.
    {"EXP(X)", 11356, false},
    {"EXP(X)", Up(11356), true},
    {"EXP(X)", -11356, false},
    {"EXP(X)", Down(-11356), true},
    {"EXP(X)", NaN, true},
    {"EXP(X)", Inf, true},
    // LN: greater than 0.
    {"LN(X)", Denormal, false},
    {"LN(X)", 0, true},
    {"LN(X)", -0.0L, true},
    {"LN(X)", -1, true},
    {"LN(X)", NaN, true},
    // SQRT: not below 0.
    {"SQRT(X)", 0, false},
    {"SQRT(X)", -0.0L, false},
    {"SQRT(X)", -Denormal, true},
    {"SQRT(X)", NaN, true},
    {"SQRT(X)", Inf, false},
    // ROUND and TRUNC: [-1E9, 1E9].
    {"ROUND(X)", 1e9L, false},
    {"ROUND(X)", Up(1e9L), true},
    {"ROUND(X)", -1e9L, false},
    {"ROUND(X)", Down(-1e9L), true},
    {"ROUND(X)", NaN, true},
    {"TRUNC(X)", 1e9L, false},
    {"TRUNC(X)", Up(1e9L), true},
    {"TRUNC(X)", -1e9L, false},
    {"TRUNC(X)", Down(-1e9L), true},
    {"TRUNC(X)", NaN, true},
    // SIN and COS: [-9E18, 9E18].
    {"SIN(X)", 9e18L, false},
    {"SIN(X)", Up(9e18L), true},
    {"SIN(X)", -9e18L, false},
    {"SIN(X)", Down(-9e18L), true},
    {"SIN(X)", NaN, true},
    {"COS(X)", 9e18L, false},
    {"COS(X)", Up(9e18L), true},
    {"COS(X)", -9e18L, false},
    {"COS(X)", Down(-9e18L), true},
    {"COS(X)", Inf, true},
    // SQR: [-1E2466, 1E2466] with the bound held as above.
    {"SQR(X)", SqrBound, false},
    {"SQR(X)", Up(SqrBound), true},
    {"SQR(X)", -SqrBound, false},
    {"SQR(X)", Down(-SqrBound), true},
    {"SQR(X)", 1e2466L, false},
    {"SQR(X)", NaN, true},
    // ABS and ATAN take anything.
    {"ABS(X)", NaN, false},
    {"ATAN(X)", NaN, false},
    {"ATAN(X)", Inf, false},
    // MOD: a NaN operand, an operand that rounds outside 32 bits, or a divisor
    // that rounds to 0 fails.
    {"X MOD 3", NaN, true},
    {"X MOD 3", Inf, true},
    {"X MOD 3", -Inf, true},
    {"X MOD 3", 2147483647.0L, false},
    {"X MOD 3", 2147483647.5L, true},    // the tie goes to 2147483648
    {"X MOD 3", 2147483648.0L, true},
    {"X MOD 3", -2147483648.5L, false},  // the tie goes to -2147483648
    {"X MOD 3", -2147483648.75L, true},
    {"X MOD 3", 1e30L, true},
    {"7 MOD X", NaN, true},
    {"7 MOD X", Inf, true},
    {"7 MOD X", 0, true},
    {"7 MOD X", 0.5L, true},
    {"7 MOD X", -0.5L, true},
    {"7 MOD X", Up(0.5L), false},
    {"7 MOD X", 2147483648.0L, true},
    {"7 MOD X", -2147483648.0L, false},
    {"X MOD X", -2147483648.0L, false},
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.text << " X=" << Bits(c.x); }

class GuardTest : public ParserTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, FailsExactlyOutsideTheDomain) {
  vars["X"] = GetParam().x;
  Parse(GetParam().text);
  EXPECT_EQ(parser.ParseFailed(), GetParam().fails) << Bits(GetParam().x);
  EXPECT_EQ(parser.MathError(), GetParam().fails);
  EXPECT_EQ(parser.ErrorCode(), 0);
  ExpectConsistentOutcome();
}
INSTANTIATE_TEST_SUITE_P(Reductions, GuardTest, ::testing::ValuesIn(GuardCases));

struct ExactCase {
  const char* text;
  Extended x;
  Extended value;
};

const ExactCase ExactCases[] = {
    {"ROUND(X)", 2.5L, 2},   // ties go to the even integer
    {"ROUND(X)", 3.5L, 4},
    {"ROUND(X)", -2.5L, -2},
    {"ROUND(X)", -3.5L, -4},
    {"ROUND(X)", 0.5L, 0},
    {"ROUND(X)", 1.5L, 2},
    {"ROUND(X)", Down(2.5L), 2},
    {"ROUND(X)", Up(2.5L), 3},
    {"ROUND(X)", -0.4L, 0},   // an integer has no negative zero
    {"ROUND(X)", 1e9L, 1e9L},
    {"ROUND(X)", 999999999.5L, 1e9L},
    {"ROUND(X)", -999999999.5L, -1e9L},
    {"TRUNC(X)", -2.7L, -2},
    {"TRUNC(X)", 2.7L, 2},
    {"TRUNC(X)", -0.5L, 0},
    {"TRUNC(X)", Down(1e9L), 999999999},
    {"X MOD 3", 7, 1},        // the remainder has the sign of the dividend
    {"X MOD 3", -7, -1},
    {"7 MOD X", -3, 1},
    {"X MOD 2", 7.5L, 0},     // 8 MOD 2
    {"X MOD 2", 6.5L, 0},     // 6 MOD 2
    {"7 MOD X", 0.6L, 0},     // 7 MOD 1
    {"7 MOD X", 1.5L, 1},     // 7 MOD 2
    {"X MOD 3", 2147483647.0L, 1},
    {"X MOD 3", -2147483648.5L, -2},
    {"X MOD -1", -2147483648.0L, 0},
    {"X MOD 7", -0.0L, 0},
    {"ABS(X)", -3, 3},
    {"ABS(X)", -Inf, Inf},
    {"SQRT(X)", 0, 0},
    {"SQRT(X)", 2.25L, 1.5L},
    {"SQR(X)", -3, 9},
    {"1 ^ X", 12345.678L, 1},  // e^(r * 0) is exactly 1
    {"EXP(X)", 0, 1},
    {"LN(X)", 1, 0},
    {"SIN(X)", 0, 0},
    {"COS(X)", 0, 1},
    {"ATAN(X)", 0, 0},
    {"ATAN(1) * 4", 0, 0xc.90fdaa22168c235p-2L},  // pi to Extended precision
    {"1 / 0.0000001", 0, 1 / 0.0000001L},
    {"EXP(11356) * EXP(11356)", 0, Inf},  // an overflow is no error
    {"X * X", 1e4000L, Inf},
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.text << " X=" << Bits(c.x); }

class ExactReductionTest : public ParserTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ExactReductionTest, GivesTheExactValue) {
  vars["X"] = GetParam().x;
  Parse(GetParam().text);
  ASSERT_FALSE(parser.ParseFailed());
  EXPECT_EQ(Bits(parser.ParseValue()), Bits(GetParam().value));
}
INSTANTIATE_TEST_SUITE_P(Reductions, ExactReductionTest, ::testing::ValuesIn(ExactCases));

TEST_F(ParserTest, InvalidArithmeticGivesANaNWithoutError) {
  Parse("EXP(11356) * EXP(11356) - EXP(11356) * EXP(11356)");
  EXPECT_FALSE(parser.ParseFailed());
  EXPECT_TRUE(ExtendedIsNaN(parser.ParseValue()));
}

// Every function through the parser, on the stored reference arguments that
// its guard lets through: the correctly rounded true value.
TEST_F(ParserTest, TranscendentalsAreCorrectlyRounded) {
  for (const MathReferenceRow& row : MathReferenceRows) {
    const Extended x = FromHex(row.Argument);
    const bool trig = IsFunction(row, "SIN") || IsFunction(row, "COS");
    const bool guarded = trig ? !(ExtendedAbs(x) <= 9e18L)
                              : IsFunction(row, "EXP") && !(ExtendedAbs(x) <= 11356);
    if (guarded) continue;  // refused by the guards, tested with them
    vars["X"] = x;
    Parse(std::string(row.Function) + "(X)");
    ASSERT_FALSE(parser.ParseFailed()) << row.Function << "(" << row.Argument << ")";
    EXPECT_EQ(Bits(parser.ParseValue()), row.Rounded) << row.Function << "(" << row.Argument << ")";
  }
}

// A power is e^(y ln x): the rounding of y ln x carries into the result, so
// only to about 16 digits where y ln x is large.
TEST_F(ParserTest, PowersFollowTheLogarithmAndExponential) {
  const struct {
    const char* text;
    Extended x;
    const char* value;  // the true power, rounded
  } cases[] = {
      {"X ^ 0.5", 2, "3fffb504f333f9de6484"},         // sqrt 2
      {"X ^ 3", 10, "4008fa00000000000000"},          // 1000
      {"2 ^ X", 16383, "7ffe8000000000000000"},       // 2^16383
      {"X ^ -2.5", 7, "3ff7fcc2096a1f042f5f"},        // 7^-2.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    vars["X"] = c.x;
    Parse(c.text);
    ASSERT_FALSE(parser.ParseFailed());
    const Extended want = FromHex(c.value);
    EXPECT_LE(ExtendedAbs(parser.ParseValue() - want), ExtendedAbs(want) * 1e-16L)
        << Bits(parser.ParseValue()) << " vs " << c.value;
  }
  Parse("2 ^ 16384 + SQR(1E2000)");
  EXPECT_TRUE(parser.MathError());
  Parse("SQR(1E2000)");
  EXPECT_NEAR(static_cast<double>(parser.ParseValue() / 1e4000L), 1.0, 1e-15);
}

// The zeros keep their sign where the functions are odd, and ATAN reaches
// pi/2 at the infinities.
TEST_F(ParserTest, SignedZerosAndInfinities) {
  const struct {
    const char* text;
    Extended x;
    Extended value;
  } cases[] = {
      {"SIN(X)", 0, 0},          {"SIN(X)", -0.0L, -0.0L},   {"COS(X)", -0.0L, 1},
      {"ATAN(X)", -0.0L, -0.0L}, {"SQRT(X)", -0.0L, -0.0L},  {"EXP(X)", -0.0L, 1},
      {"LN(X)", 1, 0},
      {"ATAN(X)", Inf, 0xc90fdaa22168c235p-63L},  // pi/2 rounded
      {"ATAN(X)", -Inf, -0xc90fdaa22168c235p-63L},
  };
  for (const auto& c : cases) {
    vars["X"] = c.x;
    Parse(c.text);
    EXPECT_EQ(Bits(parser.ParseValue()), Bits(c.value)) << c.text << " X=" << Bits(c.x);
  }
  vars["X"] = NaN;
  Parse("ATAN(X)");
  EXPECT_TRUE(ExtendedIsNaN(parser.ParseValue()));
}

}  // namespace

#include "decimal_printing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "random_operands.h"
#if defined(__i386__) || defined(__x86_64__)
#include "x87_reference.h"
#endif

namespace {

// Values and the text glibc's printf("%.*Lg") gives for them on x86-64.
struct PrintedCase {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
  int Digits;
  std::string_view Text;
};

const PrintedCase PrintedCases[] = {
    {0x0000, 0x0000000000000000, 21, "0"},  // +0
    {0x8000, 0x0000000000000000, 21, "-0"},  // -0
    {0x7fff, 0x8000000000000000, 21, "inf"},  // +inf
    {0xffff, 0x8000000000000000, 18, "-inf"},  // -inf
    {0xffff, 0xc000000000000000, 21, "-nan"},  // default NaN
    {0x7fff, 0xc000000000000000, 18, "nan"},  // +NaN
    {0x3fff, 0x8000000000000000, 21, "1"},  // 1
    {0x3ffd, 0xaaaaaaaaaaaaaaab, 21, "0.333333333333333333342"},  // 1/3
    {0x3ffd, 0xaaaaaaaaaaaaaaab, 18, "0.333333333333333333"},  // 1/3
    {0x4007, 0xffffffffffffffff, 18, "512"},  // 2^3^2 as the engine computes it
    {0x0000, 0x0000000000000001, 21, "3.64519953188247460253e-4951"},  // min denormal
    {0x0000, 0x7fffffffffffffff, 21, "3.3621031431120935059e-4932"},  // max denormal
    {0x0001, 0x8000000000000000, 21, "3.36210314311209350626e-4932"},  // min normal
    {0x7ffe, 0xffffffffffffffff, 21, "1.18973149535723176502e+4932"},  // max
    {0xfffe, 0xffffffffffffffff, 18, "-1.18973149535723177e+4932"},  // -max
    {0x3ffc, 0x8000000000000000, 2, "0.12"},  // 0.125 to 2 digits: tie to even 2
    {0x3ffd, 0xc000000000000000, 2, "0.38"},  // 0.375 to 2 digits: tie to even 8
    {0x4000, 0xa000000000000000, 1, "2"},  // 2.5 to 1 digit: tie to even 2
    {0x4002, 0x9800000000000000, 1, "1e+01"},  // 9.5 to 1 digit: carries to 1e+01
    {0x3ff1, 0xd1b71758e219652c, 21, "0.000100000000000000000001"},  // about 1e-4: fixed
    {0x3fee, 0xa7c5ac471b478423, 21, "9.99999999999999999995e-06"},  // just below 1e-5: scientific
    {0x4010, 0xf120000000000000, 6, "246912"},  // 246912 to 6 digits: fixed
    {0x4013, 0x96b4380000000000, 6, "1.23457e+06"},  // 1234567 to 6 digits: scientific
    {0x4012, 0xf423f80000000000, 6, "1e+06"},  // 999999.5 to 6 digits: rounds to 1e+06
    {0x403f, 0x8000000000000000, 21, "18446744073709551616"},  // 2^64
    {0x4045, 0x8000000000000000, 21, "1.18059162071741130342e+21"},  // 2^70 to 21 digits
    {0x3ffb, 0xcccccd0000000000, 9, "0.100000001"},  // 0.1f as %.9g
    {0xc000, 0x8000000000000000, 9, "-2"},  // -2 as %.9g
    {0x414b, 0x924d692ca61be758, 21, "9.99999999999999999967e+99"},  // about 1e100
    {0x4000, 0xc000000000000000, 0, "3"},  // 0 precision counts as 1
};

TEST(DecimalPrintingTest, StoredValuesPrintAsGlibcPrintsThem) {
  for (const PrintedCase& c : PrintedCases) {
    EXPECT_EQ(FormatExtended(ExtendedFromBits(c.SignExponent, c.Significand), c.Digits), c.Text)
        << std::hex << c.SignExponent << ' ' << c.Significand << " to " << std::dec << c.Digits;
  }
}

#if defined(__GLIBC__) && (defined(__i386__) || defined(__x86_64__))
// Against glibc itself on the x87's long double: random values of every kind
// (scripts/decimal_printing_check.sh runs a million).
TEST(DecimalPrintingTest, RandomValuesPrintAsGlibcPrintsThem) {
  constexpr int Values = 2000;
  constexpr int Precisions[] = {9, 18, 21};
  random_operands::Generator gen(7);
  for (int i = 0; i < Values; ++i) {
    const random_operands::Operand o = gen.Any();
    const bool integerBit = (o.Significand & ExtendedIntegerBit) != 0;
    if (((o.SignExponent & ExtendedExponentMask) != 0) != integerBit) continue;  // no value the engine makes
    const int digits = Precisions[i % 3];
    char expected[12000];
    std::snprintf(expected, sizeof expected, "%.*Lg", digits,
                  x87_reference::Make(o.SignExponent, o.Significand));
    ASSERT_EQ(FormatExtended(ExtendedFromBits(o.SignExponent, o.Significand), digits), expected)
        << std::hex << o.SignExponent << ' ' << o.Significand;
  }
}
#endif

}  // namespace

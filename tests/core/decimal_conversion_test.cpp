// Decimal numbers to Extended: the nearest value for every shape of number,
// the halfway points between neighbours and the ends of the range, whatever
// the x87 rounding mode.

#include "decimal_conversion.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fpu_control.h"
#include "math_reference.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)
// Round toward zero, 64-bit significand, everything masked.
constexpr std::uint16_t TowardZero = 0x0F7F;

void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }
#endif

std::string Converted(const DecimalReferenceRow& row) {
  return ExtendedHex(
      ExtendedFromDecimal(row.Digits, static_cast<int>(std::strlen(row.Digits)), row.Power));
}

TEST(DecimalConversion, GivesTheNearestExtended) {
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    EXPECT_EQ(Converted(row), row.Nearest) << row.Text;
  }
}

#if defined(__i386__) || defined(__x86_64__)
// Where there is an x87 control word.
TEST(DecimalConversion, IgnoresTheRoundingMode) {
  const std::uint16_t saved = CurrentControlWord();
  LoadControlWord(TowardZero);
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    EXPECT_EQ(Converted(row), row.Nearest) << row.Text;
  }
  LoadControlWord(saved);
}
#endif

TEST(DecimalConversion, LeadingAndTrailingZerosChangeNothing) {
  struct {
    const char* digits;
    int power;
    const char* nearest;
  } const cases[] = {
      {"000000000000000000000000000000000000000000000000000000000000000000000000000015", -1,
       "3fffc000000000000000"},  // 1.5
      {"150000000000000000000000000000000000000000000000000000000000000000000000000000", -77,
       "3fffc000000000000000"},
      {"0", 4000, "00000000000000000000"},
      {"", 0, "00000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtendedHex(
                  ExtendedFromDecimal(c.digits, static_cast<int>(std::strlen(c.digits)), c.power)),
              c.nearest)
        << c.digits << "E" << c.power;
  }
}

}  // namespace

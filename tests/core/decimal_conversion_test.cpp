// Decimal numbers to Extended: the nearest value for every shape of number,
// the halfway points between neighbours and the ends of the range, whatever
// the x87 rounding mode.

#include "decimal_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

TEST(DecimalReading, ReadsEachReferenceTextToTheNearestExtended) {
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    Extended value = -1;
    std::size_t stop = 0;
    ASSERT_TRUE(ReadDecimal(row.Text, value, stop)) << row.Text;
    EXPECT_EQ(ExtendedHex(value), row.Nearest) << row.Text;
    EXPECT_EQ(stop, std::strlen(row.Text)) << row.Text;
  }
}

TEST(DecimalReading, TakesEachShapeOfNumberAndRefusesTheRest) {
  const std::string eighty(MaxDecimalDigits, '7');
  struct {
    std::string text;
    bool read;
    std::size_t stop;     // where reading stopped
    const char* nearest;  // when read
  } const cases[] = {
      {"1.5", true, 3, "3fffc000000000000000"},
      {".5", true, 2, "3ffe8000000000000000"},
      {"5.", true, 2, "4001a000000000000000"},
      {"15e-1", true, 5, "3fffc000000000000000"},   // either case of E
      {"0.15E+1", true, 7, "3fffc000000000000000"},
      {"00000.0", true, 7, "00000000000000000000"},
      {"1E99999999", true, 10, "7fff8000000000000000"},  // beyond the range: infinity
      {"1E-99999999", true, 11, "00000000000000000000"},
      {"0.000" + eighty, true, 85, nullptr},  // leading zeros are no significant digits
      {"", false, 0, nullptr},
      {".", false, 0, nullptr},
      {"E5", false, 0, nullptr},
      {"-1", false, 0, nullptr},  // a sign is no part of the number
      {"1.2.3", false, 3, nullptr},
      {"1E", false, 2, nullptr},
      {"1E+", false, 3, nullptr},
      {"1E5x", false, 3, nullptr},
      {"1 ", false, 1, nullptr},
      {eighty + "7", false, 0, nullptr},  // more significant digits than the reader holds
  };
  for (const auto& c : cases) {
    Extended value = 0;
    std::size_t stop = 99;
    EXPECT_EQ(ReadDecimal(c.text, value, stop), c.read) << c.text;
    EXPECT_EQ(stop, c.stop) << c.text;
    if (c.read && c.nearest != nullptr) {
      EXPECT_EQ(ExtendedHex(value), c.nearest) << c.text;
    }
  }
}

}  // namespace

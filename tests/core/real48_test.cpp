/*
 * Checks the conversions between Extended and the six-byte Real48 in both directions, down to the
 * single bit. Tables of Extended patterns go through FromExtended and either match as hex text or
 * must raise EOverflow; a table of bytes goes through ToExtended and is compared as bit patterns.
 * The last test joins both directions and asks for the starting bytes back. Byte 0 is the
 * exponent, bytes 1 to 5 hold the fraction from its low end up, and the top bit of byte 5 is the
 * sign.
 */
#include "real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "extended.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

std::string Hex(const Bytes& b) {
  // Twelve digits and the terminating null.
  char text[13];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4],
                b[5]);
  return text;
}

// Extended sign/exponent words used below.
constexpr std::uint16_t Neg = ExtendedSignBit;
constexpr std::uint16_t One = ExtendedExponentBias;            // 2^0
// The exponent byte is the power of two plus 129: 126 gives 255, the highest a byte holds, and
// -128 gives 1, the lowest that is not zero. Exponent byte 0 is kept for the value zero.
constexpr std::uint16_t LargestExp = ExtendedExponentBias + 126;   // 2^126
constexpr std::uint16_t SmallestExp = ExtendedExponentBias - 128;  // 2^-128
constexpr std::uint16_t Special = ExtendedExponentSpecial;     // infinities and NaNs
// Real48 does not store this leading bit; the sign stands in its place. So 10, with A0 at the top
// of its significand, ends in byte 20, and -2 ends in byte 80.
constexpr std::uint64_t IntBit = ExtendedIntegerBit;

struct NarrowCase {
  const char* what;
  std::uint16_t signExponent;
  std::uint64_t significand;
  const char* bytes;  // byte 0 first
};

// Extended bit patterns and the Real48 bytes they must narrow to.
constexpr NarrowCase NarrowCases[] = {
    {"1", One, IntBit, "810000000000"},
    {"2", One + 1, IntBit, "820000000000"},
    {"-2", Neg | (One + 1), IntBit, "820000000080"},
    {"10", One + 3, 0xA000000000000000, "840000000020"},
    {"0.5", One - 1, IntBit, "800000000000"},
    {"5", One + 2, 0xA000000000000000, "830000000020"},
    {"+0", 0x0000, 0, "000000000000"},
    {"-0", Neg, 0, "000000000000"},
    {"-1/3 rounds its last kept bit up", Neg | (One - 2), 0xAAAAAAAAAAAAAAAB,
     "7FABAAAAAAAA"},
    // Rounding on the first dropped bit (bit 23): half goes away from zero,
    // even when the kept part is even.
    {"1 + 2^-40: a tie, away from zero", One, 0x8000000000800000, "810100000000"},
    {"-(1 + 2^-40): a tie, away from zero", Neg | One, 0x8000000000800000, "810100000080"},
    {"just below the tie rounds down", One, 0x80000000007FFFFF, "810000000000"},
    {"the round-up carries from byte 1 into byte 2", One, 0x80000000FFFFFFFF,
     "810001000000"},
    {"1.999... carries up to 2", One, 0xFFFFFFFFFF800000, "820000000000"},
    {"-1.999... carries up to -2", Neg | One, 0xFFFFFFFFFF800000, "820000000080"},
    // The ends of the range.
    {"largest, (2 - 2^-39) * 2^126", LargestExp, 0xFFFFFFFFFF000000, "FFFFFFFFFF7F"},
    {"just below the carry to 2^127", LargestExp, 0xFFFFFFFFFF7FFFFF, "FFFFFFFFFF7F"},
    {"-largest", Neg | LargestExp, 0xFFFFFFFFFF000000, "FFFFFFFFFFFF"},
    {"smallest, 2^-128", SmallestExp, IntBit, "010000000000"},
    {"-smallest", Neg | SmallestExp, IntBit, "010000000080"},
    {"just below 2^-128, carried up to it", SmallestExp - 1, 0xFFFFFFFFFF800000,
     "010000000000"},
    // Silent underflow to plain zero, whatever the sign.
    {"just below 2^-128, not carried", SmallestExp - 1, 0xFFFFFFFFFF7FFFFF, "000000000000"},
    {"negative just below 2^-128", Neg | (SmallestExp - 1), 0xFFFFFFFFFF7FFFFF,
     "000000000000"},
    {"2^-129", SmallestExp - 1, IntBit, "000000000000"},
    {"smallest normal Extended", 0x0001, IntBit, "000000000000"},
    {"denormal", 0x0000, 0x0000000000000001, "000000000000"},
    {"largest denormal", 0x0000, 0x7FFFFFFFFFFFFFFF, "000000000000"},
    {"negative denormal", Neg, 0x0000000000000001, "000000000000"},
    {"pseudo-denormal", 0x0000, IntBit, "000000000000"},
};

TEST(Real48FromExtended, GivesTheExactBytes) {
  for (const NarrowCase& c : NarrowCases) {
    SCOPED_TRACE(c.what);
    const Real48 r = Real48::FromExtended(ExtendedFromBits(c.signExponent, c.significand));
    EXPECT_EQ(Hex(r.Bytes), c.bytes);
  }
}

struct OverflowCase {
  const char* what;
  std::uint16_t signExponent;
  std::uint64_t significand;
};

// In the first row the dropped part is exactly half, so the round-up carries out of the 40 kept
// bits and the power becomes 127, which would need exponent byte 256. The last two rows have an
// exponent well in range but a clear integer bit, so a range check alone would let them through.
constexpr OverflowCase OverflowCases[] = {
    {"largest + half an ulp carries to 2^127", LargestExp, 0xFFFFFFFFFF800000},
    {"-(largest + half an ulp)", Neg | LargestExp, 0xFFFFFFFFFF800000},
    {"2^127", LargestExp + 1, IntBit},
    {"largest Extended", Special - 1, 0xFFFFFFFFFFFFFFFF},
    {"+infinity", Special, IntBit},
    {"-infinity", Neg | Special, IntBit},
    {"quiet NaN", Special, 0xC000000000000000},
    {"negative quiet NaN (the x87 default NaN)", Neg | Special, 0xC000000000000000},
    {"signalling NaN", Special, 0x8000000000000001},
    {"pseudo-infinity", Special, 0},
    {"unnormal", One, 0x4000000000000000},
    {"pseudo-zero", One, 0},
};

TEST(Real48FromExtended, RaisesOverflowForTooLargeInfiniteAndNaN) {
  for (const OverflowCase& c : OverflowCases) {
    SCOPED_TRACE(c.what);
    // Caught by hand because the message is checked too; EXPECT_THROW looks only at the type.
    try {
      Real48::FromExtended(ExtendedFromBits(c.signExponent, c.significand));
      ADD_FAILURE() << "no overflow";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
}

TEST(Real48FromExtended, AgreesWithTheLiteralValues) {
  EXPECT_EQ(Hex(Real48::FromExtended(-1.0L / 3).Bytes), "7FABAAAAAAAA");
  EXPECT_EQ(Hex(Real48::FromExtended(std::numeric_limits<Extended>::denorm_min()).Bytes),
            "000000000000");
  EXPECT_THROW(Real48::FromExtended(std::numeric_limits<Extended>::infinity()), EOverflow);
  EXPECT_THROW(Real48::FromExtended(std::numeric_limits<Extended>::quiet_NaN()), EOverflow);
  // The literal is about 2^127, so the product is near 2^128, while the largest Real48 lies just
  // under 2^127.
  EXPECT_THROW(Real48::FromExtended(1.7014118346046923e38L * 2), EOverflow);
}

struct WidenCase {
  const char* bytes;
  std::uint16_t signExponent;
  std::uint64_t significand;
};

// Real48 bytes and the exact Extended they widen to.
constexpr WidenCase WidenCases[] = {
    {"810000000000", One, IntBit},
    {"820000000080", Neg | (One + 1), IntBit},
    {"840000000020", One + 3, 0xA000000000000000},
    {"7FABAAAAAAAA", Neg | (One - 2), 0xAAAAAAAAAB000000},
    {"FFFFFFFFFF7F", LargestExp, 0xFFFFFFFFFF000000},
    {"010000000080", Neg | SmallestExp, IntBit},
    // Exponent byte zero: zero, whatever the other bytes hold.
    {"000000000000", 0, 0},
    {"00FFFFFFFFFF", 0, 0},
};

Real48 FromHex(const char* hex) {
  Real48 r;
  for (int i = 0; i < 6; ++i) {
    // stoi gets a copy of just two digits, since on the whole string it would read on past this
    // byte.
    r.Bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
  }
  return r;
}

TEST(Real48ToExtended, IsExact) {
  for (const WidenCase& c : WidenCases) {
    SCOPED_TRACE(c.bytes);
    // Bits are compared, not values, because == takes -0 for +0: the row 00FFFFFFFFFF has its sign
    // bit set and must still give +0.
    EXPECT_EQ(BitsOf(FromHex(c.bytes).ToExtended()),
              (ExtendedBits{c.signExponent, c.significand}));
  }
}

TEST(Real48RoundTrip, EveryNonZeroPatternComesBackUnchanged) {
  std::mt19937_64 random(48);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    Real48 r;
    for (int b = 0; b < 6; ++b) r.Bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    // A pattern with exponent byte 0 widens to zero and comes back as six zero bytes, so stray
    // bits in its other bytes would be lost.
    if (r.Bytes[0] == 0) r.Bytes[0] = 1;
    ASSERT_EQ(Real48::FromExtended(r.ToExtended()), r) << Hex(r.Bytes);
  }
  // With the other five bytes zero the value is a plain power of two: byte 129 gives 1, byte 1
  // gives 2^-128 and byte 255 gives 2^126.
  for (int exponent = 1; exponent <= 255; ++exponent) {
    Real48 r;
    r.Bytes[0] = static_cast<std::uint8_t>(exponent);
    ASSERT_EQ(Real48::FromExtended(r.ToExtended()), r) << exponent;
    ASSERT_EQ(r.ToExtended(), std::ldexp(1.0L, exponent - 129));
  }
}

}  // namespace

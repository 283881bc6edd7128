#include "fpu_control.h"

#include <gtest/gtest.h>

#include "extended.h"

// The x87's control word: only where there is one.
#if defined(__i386__) || defined(__x86_64__)
namespace {

// 53-bit precision with rounding toward zero: what a library tuned for double
// might leave behind.
constexpr std::uint16_t DoubleTowardZero = 0x0E7F;
constexpr std::uint16_t ReservedBits = 0xE0C0;  // not ours to compare

// Restores the test runner's word whatever a test does.
class ControlWordTest : public ::testing::Test {
 protected:
  void SetUp() override { Saved = CurrentControlWord(); }
  void TearDown() override { asm volatile("fldcw %0" : : "m"(Saved) : "memory"); }
  static void Load(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

  std::uint16_t Saved = 0;
};

// One third computed at run time, so the compiler cannot fold it.
Extended OneThird() {
  Extended one = 1;
  Extended three = 3;
  asm volatile("" : "+m"(one), "+m"(three));  // unknown to the compiler from here
  return one / three;
}

TEST_F(ControlWordTest, StartupWordIsLoaded) {
  Load(DoubleTowardZero);
  LoadStartupControlWord();
  EXPECT_EQ(CurrentControlWord() & ~ReservedBits, StartupControlWord);
}

TEST_F(ControlWordTest, ScopeLoadsTheStartupWordAndRestoresTheCallers) {
  Load(DoubleTowardZero);
  {
    FpuControlScope scope;
    EXPECT_EQ(CurrentControlWord() & ~ReservedBits, StartupControlWord);
    // Full 64-bit significand, round to nearest: 1/3 ends in ...AB.
    EXPECT_EQ(BitsOf(OneThird()), (ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAAB}));
  }
  EXPECT_EQ(CurrentControlWord() & ~ReservedBits, DoubleTowardZero & ~ReservedBits);
  // And the caller's setting is back in force: 53 bits, truncated (on the
  // x87; the software Extended always computes as under the start-up word).
  const ExtendedBits expected = ExtendedIsX87 ? ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAA800}
                                              : ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAAB};
  EXPECT_EQ(BitsOf(OneThird()), expected);
}

TEST_F(ControlWordTest, ScopeRestoresWhenLeftByAnException) {
  Load(DoubleTowardZero);
  try {
    FpuControlScope scope;
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(CurrentControlWord() & ~ReservedBits, DoubleTowardZero & ~ReservedBits);
}

}  // namespace
#endif

#include "fpu_control.h"

#include <gtest/gtest.h>

#include "extended.h"
#include "extended_bits.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)

// 53-bit precision with rounding toward zero: what a library tuned for double
// might leave behind.
constexpr std::uint16_t kDoubleTowardZero = 0x0E7F;
constexpr std::uint16_t kReservedBits = 0xE0C0;  // not ours to compare

// Restores the test runner's word whatever a test does.
class ControlWordTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = CurrentControlWord(); }
  void TearDown() override { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  static void Load(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

  std::uint16_t saved_ = 0;
};

// One third computed at run time, so the compiler cannot fold it.
Extended OneThird() {
  volatile Extended one = 1;
  volatile Extended three = 3;
  return one / three;
}

TEST_F(ControlWordTest, StartupWordIsLoaded) {
  Load(kDoubleTowardZero);
  LoadStartupControlWord();
  EXPECT_EQ(CurrentControlWord() & ~kReservedBits, StartupControlWord);
}

TEST_F(ControlWordTest, ScopeLoadsTheStartupWordAndRestoresTheCallers) {
  Load(kDoubleTowardZero);
  {
    FpuControlScope scope;
    EXPECT_EQ(CurrentControlWord() & ~kReservedBits, StartupControlWord);
    // Full 64-bit significand, round to nearest: 1/3 ends in ...AB.
    EXPECT_EQ(PatternOf(OneThird()), (ExtendedPattern{0x3FFD, 0xAAAAAAAAAAAAAAAB}));
  }
  EXPECT_EQ(CurrentControlWord() & ~kReservedBits, kDoubleTowardZero & ~kReservedBits);
  // And the caller's setting is back in force: 53 bits, truncated.
  EXPECT_EQ(PatternOf(OneThird()), (ExtendedPattern{0x3FFD, 0xAAAAAAAAAAAAA800}));
}

TEST_F(ControlWordTest, ScopeRestoresWhenLeftByAnException) {
  Load(kDoubleTowardZero);
  try {
    FpuControlScope scope;
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(CurrentControlWord() & ~kReservedBits, kDoubleTowardZero & ~kReservedBits);
}

#else

TEST(ControlWord, DoesNothingWithoutAnX87Unit) {
  LoadStartupControlWord();
  EXPECT_EQ(CurrentControlWord(), 0);
}

#endif

}  // namespace

#include "soft_extended.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "random_operands.h"
#if defined(__i386__) || defined(__x86_64__)
#include "x87_reference.h"
#endif

namespace {

// One stored case: the operation, its operands and the x87's result. For the
// conversions to integers and binary formats the result's bits stand in the
// last field; for the loads the input's bits stand in the first significand.
struct StoredCase {
  std::string_view Op;
  std::uint16_t ASignExponent;
  std::uint64_t ASignificand;
  std::uint16_t BSignExponent;
  std::uint64_t BSignificand;
  std::uint16_t ResultSignExponent;
  std::uint64_t ResultSignificand;
};

const StoredCase StoredCases[] = {
#include "soft_extended_cases.inc"
};

template <class T>
std::uint64_t RawBits(T v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return bits;
}

// SoftExtended's answer to a stored case, in the form the table keeps.
struct Answer {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
  bool operator==(const Answer&) const = default;
};

Answer SoftAnswer(const StoredCase& c) {
  const SoftExtended a = SoftExtended::FromBits(c.ASignExponent, c.ASignificand);
  const SoftExtended b = SoftExtended::FromBits(c.BSignExponent, c.BSignificand);
  const auto of = [](SoftExtended v) { return Answer{v.SignExponent, v.Significand}; };
  if (c.Op == "add") return of(a + b);
  if (c.Op == "sub") return of(a - b);
  if (c.Op == "mul") return of(a * b);
  if (c.Op == "div") return of(a / b);
  if (c.Op == "sqrt") return of(SoftExtended::Sqrt(a));
  if (c.Op == "round") return of(SoftExtended::RoundIntegral(a, true));
  if (c.Op == "trunc") return of(SoftExtended::RoundIntegral(a, false));
  if (c.Op == "to_int32") return {0, RawBits(static_cast<std::int32_t>(a))};
  if (c.Op == "to_int64") return {0, RawBits(static_cast<std::int64_t>(a))};
  if (c.Op == "to_double") return {0, RawBits(static_cast<double>(a))};
  if (c.Op == "to_float") return {0, RawBits(static_cast<float>(a))};
  if (c.Op == "from_double") {
    double d;
    std::memcpy(&d, &c.ASignificand, sizeof d);
    return of(SoftExtended(d));
  }
  if (c.Op == "from_int64") return of(SoftExtended(static_cast<std::int64_t>(c.ASignificand)));
  ADD_FAILURE() << "unknown operation " << c.Op;
  return {};
}

TEST(SoftExtendedTest, StoredEdgeCasesGiveTheX87Bits) {
  int index = 0;
  for (const StoredCase& c : StoredCases) {
    const Answer got = SoftAnswer(c);
    EXPECT_EQ(got, (Answer{c.ResultSignExponent, c.ResultSignificand}))
        << "row " << index << ": " << c.Op << std::hex << " a " << c.ASignExponent << ' '
        << c.ASignificand << " b " << c.BSignExponent << ' ' << c.BSignificand << " got "
        << got.SignExponent << ' ' << got.Significand;
    ++index;
  }
}

// The relations against the x87's verdicts on the table's operands: a NaN or
// an unsupported encoding is unordered, so only != holds.
TEST(SoftExtendedTest, ComparisonsOfSpecialOperands) {
  const SoftExtended nan = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);
  const SoftExtended unnormal = SoftExtended::FromBits(0x3FFF, 0x4000000000000000);
  const SoftExtended plusZero = 0, minusZero = -SoftExtended(0);
  const SoftExtended minDenormal = SoftExtended::FromBits(0, 1);
  // A pseudo-denormal reads as the normal number on exponent 1.
  const SoftExtended pseudoDenormal = SoftExtended::FromBits(0, 0x8000000000000000);
  const SoftExtended minNormal = SoftExtended::FromBits(1, 0x8000000000000000);
  for (const SoftExtended& unordered : {nan, unnormal}) {
    EXPECT_FALSE(unordered == unordered);
    EXPECT_TRUE(unordered != unordered);
    EXPECT_FALSE(unordered < 1 || unordered > 1 || unordered <= 1 || unordered >= 1);
  }
  EXPECT_TRUE(plusZero == minusZero);
  EXPECT_FALSE(minusZero < plusZero);
  EXPECT_TRUE(-minDenormal < minusZero && minusZero < minDenormal);
  EXPECT_TRUE(pseudoDenormal == minNormal);
  EXPECT_TRUE(minDenormal < minNormal);
  EXPECT_TRUE(-SoftExtended(2) < -SoftExtended(1));
}

// Constants are computed at compile time with the run-time bits.
static_assert(SoftExtended(1) / SoftExtended(3) == SoftExtended::FromBits(0x3FFD, 0xAAAAAAAAAAAAAAAB));
static_assert((SoftExtended(1) / SoftExtended(3)).Significand == 0xAAAAAAAAAAAAAAAB);

#if defined(__i386__) || defined(__x86_64__)
// Random operands of every kind against the x87 itself: the stored table
// pins the edges, this covers the ground between them.
// scripts/soft_extended_check.sh runs far more of them.
TEST(SoftExtendedTest, RandomOperandsGiveTheX87Bits) {
  namespace hw = x87_reference;
  constexpr int Pairs = 100000;
  hw::ControlWord startup(0x133F);
  random_operands::Generator gen(26);
  const auto same = [](hw::X87 h, SoftExtended s) {
    return hw::SignExponentOf(h) == s.SignExponent && hw::SignificandOf(h) == s.Significand;
  };
  int mismatches = 0;
  for (int i = 0; i < Pairs && mismatches < 10; ++i) {
    const random_operands::Operand a = gen.Any(), b = gen.Near(a);
    const hw::X87 ha = hw::Make(a.SignExponent, a.Significand), hb = hw::Make(b.SignExponent, b.Significand);
    const SoftExtended sa = SoftExtended::FromBits(a.SignExponent, a.Significand);
    const SoftExtended sb = SoftExtended::FromBits(b.SignExponent, b.Significand);
    const int order = sa < sb ? 0 : sa == sb ? 1 : sa > sb ? 2 : 3;
    const bool ok = same(hw::Add(ha, hb), sa + sb) && same(hw::Subtract(ha, hb), sa - sb) &&
                    same(hw::Multiply(ha, hb), sa * sb) && same(hw::Divide(ha, hb), sa / sb) &&
                    same(hw::Sqrt(ha), SoftExtended::Sqrt(sa)) &&
                    same(hw::RoundIntegral(ha), SoftExtended::RoundIntegral(sa, true)) &&
                    same(hw::TruncateIntegral(ha), SoftExtended::RoundIntegral(sa, false)) &&
                    hw::Compare(ha, hb) == order &&
                    hw::ToInt32(ha) == static_cast<std::int32_t>(sa) &&
                    hw::ToInt64(ha) == static_cast<std::int64_t>(sa) &&
                    RawBits(hw::ToDouble(ha)) == RawBits(static_cast<double>(sa)) &&
                    RawBits(hw::ToFloat(ha)) == RawBits(static_cast<float>(sa));
    if (!ok) {
      ++mismatches;
      ADD_FAILURE() << std::hex << "a " << a.SignExponent << ' ' << a.Significand << " b "
                    << b.SignExponent << ' ' << b.Significand;
    }
  }
}
#endif

}  // namespace

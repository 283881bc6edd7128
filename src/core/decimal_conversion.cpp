#include "decimal_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "exact_arithmetic.h"

namespace {

// ---------------------------------------------------------------------------
// Exact integers of up to 12,800 bits, in 32-bit limbs, lowest first, on the
// stack: the parser allocates nothing. The largest numbers compared are
// 80-digit significands times 5^4933 or 65-bit ones times 5^5032, below 11,800
// bits.
constexpr int MaxLimbs = 400;

struct BigNumber {
  std::uint32_t Limbs[MaxLimbs];
  int Count = 0;  // no leading zero limb

  explicit BigNumber(std::uint64_t value = 0) {
    while (value != 0) {
      Limbs[Count++] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < Count; ++i) {
      carry += std::uint64_t{Limbs[i]} * factor;
      Limbs[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) Limbs[Count++] = static_cast<std::uint32_t>(carry);
  }

  void ShiftLeft(int bits) {
    if (Count == 0 || bits == 0) return;
    const int limbs = bits / 32, rest = bits % 32;
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (int i = 0; i < Count; ++i) {
        const std::uint32_t next = Limbs[i] >> (32 - rest);
        Limbs[i] = (Limbs[i] << rest) | carry;
        carry = next;
      }
      if (carry != 0) Limbs[Count++] = carry;
    }
    if (limbs != 0) {
      for (int i = Count - 1; i >= 0; --i) Limbs[i + limbs] = Limbs[i];
      for (int i = 0; i < limbs; ++i) Limbs[i] = 0;
      Count += limbs;
    }
  }

  int BitLength() const { return Count == 0 ? 0 : 32 * Count - std::countl_zero(Limbs[Count - 1]); }
};

// a * b into product (not one of them).
void Multiply(const BigNumber& a, const BigNumber& b, BigNumber& product) {
  product.Count = a.Count + b.Count;
  for (int i = 0; i < product.Count; ++i) product.Limbs[i] = 0;
  for (int i = 0; i < a.Count; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < b.Count; ++j) {
      carry += std::uint64_t{a.Limbs[i]} * b.Limbs[j] + product.Limbs[i + j];
      product.Limbs[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    product.Limbs[i + b.Count] = static_cast<std::uint32_t>(carry);
  }
  while (product.Count > 0 && product.Limbs[product.Count - 1] == 0) --product.Count;
}

int Compare(const BigNumber& a, const BigNumber& b) {
  if (a.Count != b.Count) return a.Count < b.Count ? -1 : 1;
  for (int i = a.Count - 1; i >= 0; --i) {
    if (a.Limbs[i] != b.Limbs[i]) return a.Limbs[i] < b.Limbs[i] ? -1 : 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The conversion.

// Beyond these, the result is certain without arithmetic: 10^4933 exceeds
// the largest Extended (about 1.19E4932) by far more than half an ulp, and
// anything below 10^-4952 is below half the smallest denormal (about
// 1.8E-4951), so rounds to 0.
constexpr int OverflowPower = 4933;    // digits * 10^power >= 10^(count - 1 + power)
constexpr int UnderflowPower = -4952;  // and < 10^(count + power)

constexpr std::uint32_t FivePow13 = 1220703125;  // the largest power of 5 in a limb
constexpr int Digits19 = 19;                     // a 64-bit integer holds any 19 digits

// A candidate result: Significand * 2^Unit, with the significand's top bit
// set unless the value is a denormal (or 0) on the smallest unit.
struct Candidate {
  std::uint64_t Significand;
  int Unit;
};
constexpr int SmallestUnit = 1 - ExtendedExponentBias - 63;  // denormals' unit
constexpr int LargestUnit = ExtendedExponentSpecial - 1 - ExtendedExponentBias - 63;

Candidate CandidateOf(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  const int field = bits.SignExponent & ExtendedExponentMask;
  if (field == ExtendedExponentSpecial)
    return {~std::uint64_t{0}, LargestUnit};  // past the largest
  if (field == 0) return {bits.Significand, SmallestUnit};
  return {bits.Significand, field - ExtendedExponentBias - 63};
}

Extended ValueOf(const Candidate& c) {
  if (c.Unit > LargestUnit) return std::numeric_limits<Extended>::infinity();
  const bool normal = (c.Significand & ExtendedIntegerBit) != 0;
  const int field = normal ? c.Unit + ExtendedExponentBias + 63 : 0;
  return ExtendedFromBits(static_cast<std::uint16_t>(field), c.Significand);
}

// The unit in the last place of a normal value.
Extended UlpOf(Extended value) {
  const Candidate c = CandidateOf(value);
  return ExtendedFromBits(static_cast<std::uint16_t>(c.Unit + ExtendedExponentBias),
                          ExtendedIntegerBit);
}

void StepUp(Candidate& c) {
  if (++c.Significand == 0) {  // carried out of the top bit: the next binade
    c.Significand = ExtendedIntegerBit;
    ++c.Unit;
  }
}

void StepDown(Candidate& c) {
  if (c.Significand == ExtendedIntegerBit && c.Unit > SmallestUnit) {
    c.Significand = ~std::uint64_t{0};
    --c.Unit;
  } else {
    --c.Significand;
  }
}

// digits * 10^power held exactly, as the integer Scaled * 2^TwoPower: for a
// power below 0 the comparisons multiply the other side by 5^-power instead.
class ExactDecimal {
 public:
  ExactDecimal(const char* digits, int count, int power) : Power(power) {
    for (int i = 0; i < count; ++i)
      Digits.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
    const int fives = power < 0 ? -power : power;
    Fives = BigNumber(1);
    for (int left = fives; left > 0; left -= 13) {
      std::uint32_t factor = FivePow13;
      if (left < 13) {
        factor = 1;
        for (int i = 0; i < left; ++i) factor *= 5;
      }
      Fives.MultiplyAdd(factor, 0);
    }
    if (power >= 0) Multiply(Digits, Fives, Scaled);
  }

  // The sign of digits * 10^power - h * 2^twoPower.
  int CompareWith(const BigNumber& h, int twoPower) {
    const BigNumber* left = &Digits;
    const BigNumber* right = &h;
    if (Power >= 0) {
      left = &Scaled;
    } else {
      Multiply(h, Fives, Other);
      right = &Other;
    }
    // left * 2^Power against right * 2^twoPower: decided by the lengths
    // unless they are within a bit of each other.
    const int leftLength = left->BitLength() + Power, rightLength = right->BitLength() + twoPower;
    if (leftLength != rightLength) return leftLength < rightLength ? -1 : 1;
    Aligned = *(Power > twoPower ? left : right);
    Aligned.ShiftLeft(Power > twoPower ? Power - twoPower : twoPower - Power);
    return Power > twoPower ? Compare(Aligned, *right) : Compare(*left, Aligned);
  }

 private:
  int Power;
  BigNumber Digits;
  BigNumber Fives;    // 5^|Power|
  BigNumber Scaled;   // Digits * Fives, when Power >= 0
  BigNumber Other;    // the halfway point times Fives, when Power < 0
  BigNumber Aligned;  // the side shifted to the other's binary exponent
};

// The halfway point between c and the next Extended up, as the odd integer
// 2 * significand + 1 times 2^(unit - 1).
BigNumber HalfwayAbove(const Candidate& c) {
  BigNumber h(c.Significand);
  h.ShiftLeft(1);
  h.MultiplyAdd(1, 1);
  return h;
}

// ---------------------------------------------------------------------------
// The estimate: Hi + Lo to about 120 bits, in x87 arithmetic.

constexpr TwoPart Times(const TwoPart& a, const TwoPart& b) {
  const TwoPart p = ExactProduct(a.Hi, b.Hi);
  return Normalised(p.Hi, p.Lo + (a.Hi * b.Lo + a.Lo * b.Hi));
}

TwoPart Over(const TwoPart& a, const TwoPart& b) {
  const Extended q = a.Hi / b.Hi;
  const TwoPart qb = Times({q, 0}, b);
  const Extended rest = ((a.Hi - qb.Hi) - qb.Lo) + a.Lo;  // a - q b; the first difference is exact
  return Normalised(q, rest / b.Hi);
}

// 10^(2^i) for i = 0 to 12, by squaring from exact values: each square adds
// about 2^-127 to twice its root's relative error, at most 2^-119 in all.
constexpr int TwoPartPowers = 13;
struct TenToTwoToTheTable {
  TwoPart Rows[TwoPartPowers];
};
constexpr TenToTwoToTheTable MakeTenToTwoToThe() {
  TenToTwoToTheTable t{};
  t.Rows[0] = {10, 0};
  for (int i = 1; i < TwoPartPowers; ++i) t.Rows[i] = Times(t.Rows[i - 1], t.Rows[i - 1]);
  return t;
}
constexpr TenToTwoToTheTable TenToTwoToThe = MakeTenToTwoToThe();
// The powers of ten the two-part estimate takes for the 38 leading digits:
// the results stay between 10^-4890 and 10^4919, where Lo is still normal
// and no factor Dekker's product splits (times 2^32) overflows.
constexpr int TwoPartLowestPower = -4890;
constexpr int TwoPartHighestPower = 4880;
// Above this power the product is formed in two steps, so that neither
// factor comes near the top of the range.
constexpr int TwoPartStepRow = 11;
constexpr int TwoPartStep = 1 << TwoPartStepRow;  // 10^2048
// The estimate's relative error stays below 2^-110: the powers' 2^-119, the
// digits beyond the 38th (below 10^-37), and a few roundings of 2^-127.
constexpr Extended TwoPartError = 0x1p-110L;

TwoPart PowerOfTen(int power) {
  TwoPart result{1, 0};
  for (int bit = 0; power != 0; ++bit, power >>= 1) {
    if (power & 1) result = Times(result, TenToTwoToThe.Rows[bit]);
  }
  return result;
}

// The first 38 digits as Hi + Lo, and the power of ten that scales them.
TwoPart LeadingDigits(const char* digits, int count, int& power) {
  std::uint64_t first = 0, second = 0;
  const int firstCount = count < Digits19 ? count : Digits19;
  const int secondCount = count - firstCount < Digits19 ? count - firstCount : Digits19;
  for (int i = 0; i < firstCount; ++i)
    first = first * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  for (int i = 0; i < secondCount; ++i)
    second = second * 10 + static_cast<std::uint64_t>(digits[firstCount + i] - '0');
  power += count - firstCount - secondCount;
  // first * 10^secondCount exactly (10^19 is exact), then second added.
  const TwoPart shifted = ExactProduct(static_cast<Extended>(first), PowerOfTen(secondCount).Hi);
  return Normalised(shifted.Hi, shifted.Lo + static_cast<Extended>(second));
}

// digits * 10^power to about 120 bits; false outside the range the two parts
// can hold.
bool TwoPartEstimate(const char* digits, int count, int power, TwoPart& estimate) {
  const TwoPart leading = LeadingDigits(digits, count, power);
  if (power < TwoPartLowestPower || power > TwoPartHighestPower) return false;
  if (power < 0) {
    estimate = Over(leading, PowerOfTen(-power));
  } else if (power <= TwoPartStep) {
    estimate = Times(leading, PowerOfTen(power));
  } else {
    estimate =
        Times(Times(leading, PowerOfTen(power - TwoPartStep)), TenToTwoToThe.Rows[TwoPartStepRow]);
  }
  return true;
}

// A rougher estimate for the ends of the range (denormals included), within
// a few ulps: powers of ten by squaring, each correctly rounded by the
// compiler, in two steps so that none overflows on the way to a small result.
constexpr Extended RoughTenToTwoToThe[TwoPartPowers] = {
    1e1L, 1e2L, 1e4L, 1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};

Extended RoughPowerOfTen(int power) {
  Extended result = 1;
  for (int bit = 0; power != 0; ++bit, power >>= 1) {
    if (power & 1) result *= RoughTenToTwoToThe[bit];
  }
  return result;
}

Extended RoughEstimate(const char* digits, int count, int power) {
  const TwoPart leading = LeadingDigits(digits, count, power);
  Extended value = leading.Hi;
  constexpr int Step = 4000;
  if (power < -Step) {
    value /= RoughPowerOfTen(Step);
    power += Step;
  }
  return power >= 0 ? value * RoughPowerOfTen(power) : value / RoughPowerOfTen(-power);
}

}  // namespace

Extended ExtendedFromDecimal(const char* digits, int count, int power) {
  while (count > 0 && digits[0] == '0') {
    ++digits;
    --count;
  }
  while (count > 0 && digits[count - 1] == '0') {
    --count;
    ++power;
  }
  if (count == 0 || count + power <= UnderflowPower) return 0;
  if (count - 1 + power >= OverflowPower) return std::numeric_limits<Extended>::infinity();

  // Nearly always the two-part estimate decides: Hi is the nearest Extended
  // unless Lo, give or take the estimate's error, reaches half an ulp of Hi.
  // (On the first significand of a binade the ulp below is half as large.)
  TwoPart estimate{};
  const bool close = TwoPartEstimate(digits, count, power, estimate);
  if (close && BitsOf(estimate.Hi).Significand != ExtendedIntegerBit) {
    const Extended halfUlp = UlpOf(estimate.Hi) * 0.5L;
    const Extended margin = std::fabs(estimate.Hi) * TwoPartError;
    if (std::fabs(estimate.Lo) + margin < halfUlp) return estimate.Hi;
  }

  // Otherwise the estimate is stepped to the nearest Extended, each step
  // decided by exact comparison with the halfway point between neighbours.
  ExactDecimal exact(digits, count, power);
  Candidate c = CandidateOf(close ? estimate.Hi : RoughEstimate(digits, count, power));
  for (;;) {
    const int above = exact.CompareWith(HalfwayAbove(c), c.Unit - 1);
    if (above > 0 || (above == 0 && (c.Significand & 1) != 0)) {
      StepUp(c);
      if (above == 0 || c.Unit > LargestUnit) break;
      continue;
    }
    if (above == 0 || c.Significand == 0) break;
    // The halfway point below: on the first significand of a binade, the
    // neighbour below lies half as far.
    Candidate below = c;
    StepDown(below);
    const int compared = exact.CompareWith(HalfwayAbove(below), below.Unit - 1);
    if (compared < 0 || (compared == 0 && (c.Significand & 1) != 0)) {
      c = below;
      if (compared == 0) break;
      continue;
    }
    break;
  }
  return ValueOf(c);
}

namespace {

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int MaxExactPow10 = 27;
constexpr std::array<Extended, MaxExactPow10 + 1> MakePow10() {
  std::array<Extended, MaxExactPow10 + 1> t{};
  Extended p = 1;
  for (auto& v : t) {
    v = p;
    p *= 10;
  }
  return t;
}
constexpr std::array<Extended, MaxExactPow10 + 1> ExactPow10 = MakePow10();
// An exponent beyond this leaves every significand out of range either way.
constexpr int ExponentCeiling = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The significant digits and the power of ten they are scaled by.
struct DecimalParts {
  char Digits[MaxDecimalDigits];
  int Count = 0;
  int Power = 0;
};

// The part before any exponent: digits with at most one point. Returns
// where it ends, or npos when it has no digit or too many significant ones.
std::size_t ReadSignificand(std::string_view text, DecimalParts& parts) {
  bool afterDot = false;
  bool anyDigit = false;
  std::size_t k = 0;
  for (; k < text.size() && (IsDigit(text[k]) || (text[k] == '.' && !afterDot)); ++k) {
    if (text[k] == '.') {
      afterDot = true;
      continue;
    }
    anyDigit = true;
    if (afterDot) --parts.Power;
    if (parts.Count == 0 && text[k] == '0') continue;
    if (parts.Count == MaxDecimalDigits) return std::string_view::npos;
    parts.Digits[parts.Count++] = text[k];
  }
  return anyDigit ? k : std::string_view::npos;
}

// Count digits times 10^power, the short ones exactly in x87 arithmetic.
Extended ValueOf(const DecimalParts& parts) {
  if (parts.Count == 0) return 0;
  const int p = parts.Power;
  if (parts.Count <= MaxExactDigits && p >= -MaxExactPow10 && p <= MaxExactPow10) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < parts.Count; ++i)
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(parts.Digits[i] - '0');
    // Both factors exact, so the one rounding of the product or quotient
    // gives the correctly rounded value.
    return p >= 0 ? static_cast<Extended>(mantissa) * ExactPow10[p]
                  : static_cast<Extended>(mantissa) / ExactPow10[-p];
  }
  return ExtendedFromDecimal(parts.Digits, parts.Count, p);
}

}  // namespace

bool ReadDecimal(std::string_view text, Extended& value, std::size_t& stop) {
  DecimalParts parts;
  std::size_t k = ReadSignificand(text, parts);
  if (k == std::string_view::npos) {
    stop = 0;
    return false;
  }
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e')) {
    ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    if (k == text.size() || !IsDigit(text[k])) {
      stop = k;
      return false;
    }
    int exponent = 0;
    for (; k < text.size() && IsDigit(text[k]); ++k)
      exponent = std::min(exponent * 10 + (text[k] - '0'), ExponentCeiling);
    parts.Power += negative ? -exponent : exponent;
  }
  if (k != text.size()) {
    stop = k;
    return false;
  }
  value = ValueOf(parts);
  stop = k;
  return true;
}

#include "decimal_printing.h"

#include <cstdint>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The exact decimal expansion of significand * 2^power, held as an integer in
// base 10^9 (limbs lowest first) with the number of decimal places it carries:
// a power below 0 becomes significand * 5^-power with -power places, since
// 2^-k = 5^k / 10^k.

constexpr std::uint32_t LimbBase = 1000000000;
constexpr int LimbDigits = 9;
// The largest powers of 2 and 5 whose product with a limb fits 64 bits.
constexpr int TwoStep = 29;
constexpr int FiveStep = 13;
constexpr std::uint32_t FivePow13 = 1220703125;

struct DecimalExpansion {
  std::vector<std::uint32_t> Limbs;
  int Places = 0;  // decimal digits after the point
};

void MultiplySmall(std::vector<std::uint32_t>& limbs, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    carry += limb * factor;
    limb = static_cast<std::uint32_t>(carry % LimbBase);
    carry /= LimbBase;
  }
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % LimbBase));
    carry /= LimbBase;
  }
}

DecimalExpansion Expand(std::uint64_t significand, int power) {
  DecimalExpansion e;
  for (std::uint64_t rest = significand; rest != 0; rest /= LimbBase)
    e.Limbs.push_back(static_cast<std::uint32_t>(rest % LimbBase));
  for (int left = power; left > 0; left -= TwoStep)
    MultiplySmall(e.Limbs, std::uint64_t{1} << (left < TwoStep ? left : TwoStep));
  for (int left = -power; left > 0; left -= FiveStep) {
    std::uint64_t factor = FivePow13;
    if (left < FiveStep) {
      factor = 1;
      for (int i = 0; i < left; ++i) factor *= 5;
    }
    MultiplySmall(e.Limbs, factor);
  }
  e.Places = power < 0 ? -power : 0;
  return e;
}

// The expansion's digits, the first one not 0.
std::string DigitsOf(const DecimalExpansion& e) {
  std::string digits = std::to_string(e.Limbs.back());
  for (auto limb = e.Limbs.rbegin() + 1; limb != e.Limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits.append(LimbDigits - part.size(), '0');
    digits += part;
  }
  return digits;
}

// ---------------------------------------------------------------------------
// Rounding to the digits asked for, and the two layouts of "%g".

// digits rounded to count digits, a tie going to the even digit; exponent is
// the power of ten of the first digit, one higher when the rounding carries
// into a new first digit.
std::string RoundDigits(const std::string& digits, std::size_t count, int& exponent) {
  if (digits.size() <= count) return digits + std::string(count - digits.size(), '0');
  std::string kept = digits.substr(0, count);
  const char first = digits[count];
  bool restNonZero = false;
  for (std::size_t i = count + 1; i < digits.size() && !restNonZero; ++i) restNonZero = digits[i] != '0';
  const bool odd = (kept.back() - '0') % 2 != 0;
  if (first > '5' || (first == '5' && (restNonZero || odd))) {
    std::size_t i = count;
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    } else {
      ++kept[i - 1];
    }
  }
  return kept;
}

// Without the # flag, "%g" drops the fraction's trailing zeros, and the point
// when nothing follows it.
void DropTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += '.' + digits.substr(1);
  DropTrailingZeros(text);
  // At least two exponent digits.
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const std::string power = std::to_string(magnitude);
  text += exponent < 0 ? "e-" : "e+";
  if (power.size() < 2) text += '0';
  return text + power;
}

std::string Fixed(const std::string& digits, int exponent) {
  std::string text;
  if (exponent < 0) {
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    text = digits.substr(0, whole);
    if (digits.size() > whole) text += '.' + digits.substr(whole);
  }
  DropTrailingZeros(text);
  return text;
}

}  // namespace

std::string FormatExtended(const Extended& value, int significantDigits) {
  const ExtendedBits bits = BitsOf(value);
  const std::string sign = (bits.SignExponent & ExtendedSignBit) != 0 ? "-" : "";
  const int field = bits.SignExponent & ExtendedExponentMask;
  if (field == ExtendedExponentSpecial)
    return sign + ((bits.Significand << 1) == 0 ? "inf" : "nan");
  if (bits.Significand == 0) return sign + "0";
  const int precision = significantDigits < 1 ? 1 : significantDigits;
  // Denormals have the smallest normal exponent without the integer bit.
  const int power = (field == 0 ? 1 : field) - ExtendedExponentBias - 63;
  const DecimalExpansion expansion = Expand(bits.Significand, power);
  const std::string all = DigitsOf(expansion);
  int exponent = static_cast<int>(all.size()) - 1 - expansion.Places;
  const std::string digits = RoundDigits(all, static_cast<std::size_t>(precision), exponent);
  // "%g": scientific when the exponent is below -4 or not below the precision.
  if (exponent < -4 || exponent >= precision) return sign + Scientific(digits, exponent);
  return sign + Fixed(digits, exponent);
}

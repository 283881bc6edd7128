#include "real48.h"

#include <bit>
#include <cstring>

namespace {

// The 80-bit Extended, as it lies in memory: the 64-bit significand, then the
// 16-bit sign and exponent.
constexpr std::uint16_t kExtSignBit = 0x8000;
constexpr std::uint16_t kExtExponentMask = 0x7FFF;
constexpr std::uint16_t kExtExponentSpecial = 0x7FFF;  // infinities and NaNs
constexpr std::uint64_t kExtIntegerBit = std::uint64_t{1} << 63;

// Real48: a 40-bit significand (the leading 1 implied, 39 fraction bits) and an
// 8-bit exponent biased by 129, zero meaning the value zero.
constexpr int kRealFractionBits = 39;
constexpr int kRealSignificandBits = kRealFractionBits + 1;
constexpr std::uint64_t kRealFractionMask = (std::uint64_t{1} << kRealFractionBits) - 1;
constexpr std::uint64_t kRealSignificandCarry = std::uint64_t{1} << kRealSignificandBits;
constexpr int kRealExponentMax = 255;

// Going from 64 to 40 significand bits drops 24 bits; the first one dropped
// decides the rounding.
constexpr int kDroppedBits = 64 - kRealSignificandBits;
constexpr std::uint64_t kRoundBit = std::uint64_t{1} << (kDroppedBits - 1);

// Extended bias 16383, Real48 bias 129.
constexpr int kExponentRebias = 16383 - 129;

struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

ExtendedBits BitsOf(Extended value) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.signExponent);
  return bits;
}

Extended ExtendedFrom(ExtendedBits bits) {
  Extended value = 0;  // also clears the padding bytes past the 80 bits
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signExponent,
              sizeof bits.signExponent);
  return value;
}

}  // namespace

// The six bytes as the low 48 bits of a little-endian word: the exponent in
// bits 0 to 7, the fraction in bits 8 to 46, the sign in bit 47. (The x87
// format that extended.h insists on implies a little-endian target.)
static_assert(std::endian::native == std::endian::little);
constexpr int kPackedFractionShift = 8;
constexpr std::uint64_t kPackedExponentMask = 0xFF;
constexpr int kPackedSignShift = 47;
static_assert(kPackedFractionShift + kRealFractionBits == kPackedSignShift);

Real48 Real48::FromExtended(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  const int biased = bits.signExponent & kExtExponentMask;

  // Special cases first: infinities and NaNs cannot be stored.
  if (biased == kExtExponentSpecial) throw EOverflow();
  // Zero and the denormals: far below the smallest Real48 (2^-128).
  if (biased == 0) return Real48{};
  // An unnormal (integer bit clear with a non-zero exponent) is not a number
  // the x87 unit accepts; treat it like a NaN.
  if ((bits.significand & kExtIntegerBit) == 0) throw EOverflow();

  // Keep the top 40 bits and add the first dropped one: half away from zero in
  // magnitude, no ties to even. A carry out of the 40 bits makes it 1.0 with
  // the exponent one higher.
  std::uint64_t significand = (bits.significand >> kDroppedBits) +
                              ((bits.significand & kRoundBit) != 0 ? 1 : 0);
  int exponent = biased - kExponentRebias;
  if (significand == kRealSignificandCarry) {
    significand >>= 1;
    ++exponent;
  }

  // Below 2^-128 after rounding: zero, silently, whatever the sign.
  if (exponent <= 0) return Real48{};
  if (exponent > kRealExponentMax) throw EOverflow();

  const std::uint64_t sign = (bits.signExponent & kExtSignBit) != 0 ? 1 : 0;
  const std::uint64_t packed = static_cast<std::uint64_t>(exponent) |
                               (significand & kRealFractionMask) << kPackedFractionShift |
                               sign << kPackedSignShift;
  Real48 result;
  std::memcpy(result.Bytes.data(), &packed, result.Bytes.size());
  return result;
}

Extended Real48::ToExtended() const {
  std::uint64_t packed = 0;
  std::memcpy(&packed, Bytes.data(), Bytes.size());
  const auto exponent = static_cast<std::uint16_t>(packed & kPackedExponentMask);
  if (exponent == 0) return 0;
  ExtendedBits bits{};
  bits.significand =
      kExtIntegerBit | ((packed >> kPackedFractionShift) & kRealFractionMask) << kDroppedBits;
  bits.signExponent = static_cast<std::uint16_t>(exponent + kExponentRebias);
  if ((packed >> kPackedSignShift) & 1) bits.signExponent |= kExtSignBit;
  return ExtendedFrom(bits);
}

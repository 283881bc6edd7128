#pragma once
// Real48: the 6-byte real in which the point store keeps its coordinates.
// Byte 0 is the exponent (bias 129, 0 means zero); bytes 1..5 hold the 39-bit
// fraction, least significant first, with the sign in the top bit of byte 5.
// No infinities, NaNs or denormals.

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "extended.h"

// Raised when an Extended value does not fit a Real48 (too large, infinite or
// NaN). The message is the one the user sees in the error box.
class EOverflow : public std::runtime_error {
 public:
  EOverflow() : std::runtime_error("Floating point overflow") {}
};

struct Real48 {
  std::array<std::uint8_t, 6> Bytes{};  // memory order: byte 0 first

  // Rounds half away from zero on the first dropped bit; silently gives zero
  // for values below 2^-128; throws EOverflow for too large, infinite or NaN.
  static Real48 FromExtended(Extended value);
  // Exact.
  Extended ToExtended() const;
  // The same into to's ten value bytes, as integers: a value returned goes
  // through the x87 unit.
  void WidenInto(Extended& to) const;

  friend bool operator==(const Real48&, const Real48&) = default;
};

// The conversions are inline: the sampler runs one per grid point, and an
// out-of-line call would pass the six bytes through memory, a detour that
// costs more than the conversion itself.
namespace real48_detail {

// Real48: a 40-bit significand (the leading 1 implied, 39 fraction bits) and
// an 8-bit exponent biased by 129, zero meaning the value zero.
inline constexpr int RealFractionBits = 39;
inline constexpr int RealSignificandBits = RealFractionBits + 1;
inline constexpr std::uint64_t RealFractionMask = (std::uint64_t{1} << RealFractionBits) - 1;
inline constexpr std::uint64_t RealSignificandCarry = std::uint64_t{1} << RealSignificandBits;
inline constexpr int RealExponentBias = 129;
inline constexpr int RealExponentMax = 255;

// Going from 64 to 40 significand bits drops 24 bits; the first one dropped
// decides the rounding.
inline constexpr int DroppedBits = 64 - RealSignificandBits;
inline constexpr std::uint64_t RoundBit = std::uint64_t{1} << (DroppedBits - 1);

inline constexpr int ExponentRebias = ExtendedExponentBias - RealExponentBias;

// The six bytes as the low 48 bits of a little-endian word: the exponent in
// bits 0 to 7, the fraction in bits 8 to 46, the sign in bit 47 (on the
// little-endian target that extended.h insists on).
inline constexpr int PackedFractionShift = 8;
inline constexpr std::uint64_t PackedExponentMask = 0xFF;
inline constexpr int PackedSignShift = 47;
static_assert(PackedFractionShift + RealFractionBits == PackedSignShift);

[[noreturn]] void RaiseOverflow();

}  // namespace real48_detail

namespace real48_detail {

// The six bytes of value's Real48 as the low 48 bits of a word (PackedOf
// zero is 0), or EOverflow. Every path ends in a word, so that the caller
// builds the six bytes once, in a register: six bytes assembled in memory
// and read back at once stall the processor.
inline std::uint64_t PackedOf(const Extended& value) {
  const ExtendedBits bits = BitsOf(value);
  const std::uint64_t significand = bits.Significand;
  const int biased = bits.SignExponent & ExtendedExponentMask;

  // Special cases first: infinities and NaNs cannot be stored.
  if (biased == ExtendedExponentSpecial) RaiseOverflow();
  // Zero and the denormals: far below the smallest Real48 (2^-128).
  if (biased == 0) return 0;
  // An unnormal (integer bit clear with a non-zero exponent) is not a number
  // the x87 unit accepts; treat it like a NaN.
  if ((significand & ExtendedIntegerBit) == 0) RaiseOverflow();

  // Keep the top 40 bits and add the first dropped one: half away from zero in
  // magnitude, no ties to even. A carry out of the 40 bits makes it 1.0 with
  // the exponent one higher.
  std::uint64_t kept = (significand >> DroppedBits) + ((significand & RoundBit) != 0 ? 1 : 0);
  int exponent = biased - ExponentRebias;
  if (kept == RealSignificandCarry) {
    kept >>= 1;
    ++exponent;
  }

  // Below 2^-128 after rounding: zero, silently, whatever the sign.
  if (exponent <= 0) return 0;
  if (exponent > RealExponentMax) RaiseOverflow();

  const std::uint64_t sign = (bits.SignExponent & ExtendedSignBit) != 0 ? 1 : 0;
  return static_cast<std::uint64_t>(exponent) | (kept & RealFractionMask) << PackedFractionShift |
         sign << PackedSignShift;
}

inline Real48 FromPacked(std::uint64_t packed) {
  Real48 result;
  std::memcpy(result.Bytes.data(), &packed, result.Bytes.size());
  return result;
}

}  // namespace real48_detail

inline Real48 Real48::FromExtended(Extended value) {
  using namespace real48_detail;
  return FromPacked(PackedOf(value));
}

namespace real48_detail {

// The six bytes as a word, read as four and two: read as six, byte by byte.
inline std::uint64_t WordOf(const Real48& r) {
  std::uint32_t low;
  std::uint16_t high;
  std::memcpy(&low, r.Bytes.data(), sizeof low);
  std::memcpy(&high, r.Bytes.data() + sizeof low, sizeof high);
  return low | std::uint64_t{high} << 32;
}

// The fields of the Extended a Real48's word stands for (+0 for zero).
inline ExtendedBits WidenedBits(std::uint64_t packed) {
  const auto exponent = static_cast<std::uint16_t>(packed & PackedExponentMask);
  if (exponent == 0) return {0, 0};
  const std::uint64_t significand =
      ExtendedIntegerBit | ((packed >> PackedFractionShift) & RealFractionMask) << DroppedBits;
  std::uint16_t signExponent = static_cast<std::uint16_t>(exponent + ExponentRebias);
  if ((packed >> PackedSignShift) & 1) signExponent |= ExtendedSignBit;
  return {signExponent, significand};
}

}  // namespace real48_detail

inline Extended Real48::ToExtended() const {
  using namespace real48_detail;
  const ExtendedBits bits = WidenedBits(WordOf(*this));
  return ExtendedFromBits(bits.SignExponent, bits.Significand);
}

inline void Real48::WidenInto(Extended& to) const {
  using namespace real48_detail;
  const ExtendedBits bits = WidenedBits(WordOf(*this));
  SetBits(to, bits.SignExponent, bits.Significand);
}

#pragma once
// Extended: the 80-bit extended-precision real (sign, 15-bit exponent biased by
// 16383, 64-bit significand with an explicit integer bit). All evaluation runs
// in it, so the host's long double must be exactly that format.
//
// Its layout is written here once; whoever needs the bits of a value (the
// Real48 conversions, the parser's short integers, the tests, surfaxo-eval's
// JSON) goes through these names.

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && LDBL_MAX_EXP == 16384,
              "Surfaxo needs long double to be the 80-bit x87 extended format "
              "(64-bit significand); build for x86 or x86-64 with GCC or Clang");
static_assert(std::endian::native == std::endian::little, "the x87 format is little-endian");
// Only x86 and x86-64 have that format in hardware, and the core's assembly
// (fpu_control.cpp, x87_math.h) is x87 code in the syntax GCC and Clang
// share: no other target is built, so no fallback is written for one.
#if !(defined(__i386__) || defined(__x86_64__)) || !defined(__GNUC__)
#error "Surfaxo's core needs an x86 or x86-64 target and GCC or Clang"
#endif

// In memory: bytes 0 to 7 hold the significand, its integer bit on top; bytes
// 8 and 9 the sign (bit 15) and the biased exponent. Whatever sizeof(Extended)
// adds beyond the ten value bytes is padding.
inline constexpr std::size_t ExtendedValueBytes = 10;
inline constexpr std::size_t ExtendedSignExponentOffset = 8;
inline constexpr int ExtendedExponentBias = 16383;
inline constexpr std::uint16_t ExtendedSignBit = 0x8000;
inline constexpr std::uint16_t ExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t ExtendedExponentSpecial = 0x7FFF;  // infinities and NaNs
inline constexpr std::uint64_t ExtendedIntegerBit = std::uint64_t{1} << 63;
static_assert(sizeof(Extended) >= ExtendedValueBytes);

// A value's two fields, as integers.
struct ExtendedBits {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline ExtendedBits BitsOf(Extended value) {
  ExtendedBits bits{};
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignExponent,
              reinterpret_cast<const unsigned char*>(&value) + ExtendedSignExponentOffset,
              sizeof bits.SignExponent);
  return bits;
}

// Writes the given fields into the value's ten bytes, in place (the padding
// stays as it was); any pattern, NaNs and unnormals included.
[[gnu::always_inline]] inline void SetBits(Extended& value, std::uint16_t signExponent,
                                           std::uint64_t significand) {
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + ExtendedSignExponentOffset,
              &signExponent, sizeof signExponent);
}

inline Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  Extended value = 0;  // also clears the padding
  SetBits(value, signExponent, significand);
  return value;
}

// Copies the ten value bytes as they stand. An assignment goes through the x87
// unit, an 80-bit load and store that costs several times as much; the hot
// paths (the parser's stack, the sampler's X and Y) move values this way.
[[gnu::always_inline]] inline void CopyExtended(Extended& to, const Extended& from) {
  std::memcpy(&to, &from, ExtendedValueBytes);
}

// The 80 bits as 20 hex digits: the sign and exponent, then the significand,
// so that an exact value can be shown and compared as text.
inline std::string ExtendedHex(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  char text[21];
  std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// The value of 20 hex digits as ExtendedHex writes them (either case); false,
// leaving value as it was, for any other text.
inline bool ExtendedFromHex(const char* text, Extended& value) {
  std::uint64_t fields[2] = {0, 0};  // sign and exponent, significand
  for (int i = 0; i < 20; ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
      digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
    } else {
      return false;
    }
    std::uint64_t& field = fields[i < 4 ? 0 : 1];
    field = field << 4 | digit;
  }
  if (text[20] != '\0') return false;
  value = ExtendedFromBits(static_cast<std::uint16_t>(fields[0]), fields[1]);
  return true;
}

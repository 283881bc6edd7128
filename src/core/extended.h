#pragma once
// Extended: the 80-bit extended-precision real (sign, 15-bit exponent biased by
// 16383, 64-bit significand with an explicit integer bit). All evaluation runs
// in it, with the x87's results bit for bit on every processor.
//
// Its layout is written once, in extended_layout.h; whoever needs the bits of
// a value (the Real48 conversions, the parser's short integers, the tests,
// surfaxo-eval's JSON) goes through the names here. Beside the operators,
// the engine takes what it needs of a value from the functions below
// (ExtendedAbs, ExtendedTruncate ...), never from the C library, whose
// long double functions differ from system to system.

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "extended_layout.h"

// The one place where the representation is chosen: the x87 unit where the
// compiler's long double is its format (x86 and x86-64 with GCC or Clang),
// for speed; SoftExtended, the same arithmetic in integers, everywhere else
// (arm64, where long double is binary128; WebAssembly), and on x86 too when
// the build asks for it (SURFAXO_SOFT_EXTENDED, CMake option of the same
// name), so that the software road can be tested against the hardware.
#if !defined(SURFAXO_SOFT_EXTENDED) && (defined(__i386__) || defined(__x86_64__)) && \
    defined(__GNUC__) && LDBL_MANT_DIG == 64
using Extended = long double;
inline constexpr bool ExtendedIsX87 = true;
static_assert(LDBL_MAX_EXP == 16384, "long double is the x87's 80-bit format");

// |x|, NaNs included: the sign bit cleared (fabs).
inline Extended ExtendedAbs(Extended x) { return __builtin_fabsl(x); }
// The nearest integer, a tie going to the even one (frndint under the
// start-up control word).
inline Extended ExtendedRoundToIntegral(Extended x) {
  Extended y;
  __asm__("frndint" : "=t"(y) : "0"(x));
  return y;
}
// The correctly rounded square root; -0 gives -0 (fsqrt).
inline Extended ExtendedSquareRoot(Extended x) {
  Extended y;
  __asm__("fsqrt" : "=t"(y) : "0"(x));
  return y;
}
#else
#include "soft_extended.h"
using Extended = SoftExtended;
inline constexpr bool ExtendedIsX87 = false;
static_assert(std::is_trivial_v<SoftExtended>, "held in unions and moved by memcpy like long double");
static_assert(offsetof(SoftExtended, Significand) == 0 &&
                  offsetof(SoftExtended, SignExponent) == ExtendedSignExponentOffset,
              "the same bytes in the same places as the x87 format");

constexpr Extended ExtendedAbs(Extended x) {
  x.SignExponent &= ExtendedExponentMask;
  return x;
}
constexpr Extended ExtendedRoundToIntegral(Extended x) { return SoftExtended::RoundIntegral(x, true); }
constexpr Extended ExtendedSquareRoot(Extended x) { return SoftExtended::Sqrt(x); }
#endif

static_assert(std::numeric_limits<Extended>::digits == 64);
static_assert(std::endian::native == std::endian::little, "the x87 format is little-endian");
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

// Whether x is a NaN: the one value unequal to itself.
constexpr bool ExtendedIsNaN(const Extended& x) { return x != x; }

// The integer part of x, toward zero, with x's sign (frndint with rounding
// toward zero); infinities stay, NaNs come back quietened.
inline Extended ExtendedTruncate(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  const int field = bits.SignExponent & ExtendedExponentMask;
  if (field == ExtendedExponentSpecial) return x + x;
  const int fractionBits = ExtendedExponentBias + 63 - field;
  if (fractionBits <= 0) return x;
  if (fractionBits >= 64)
    return ExtendedFromBits(static_cast<std::uint16_t>(bits.SignExponent & ExtendedSignBit), 0);
  return ExtendedFromBits(bits.SignExponent,
                          bits.Significand & ~((std::uint64_t{1} << fractionBits) - 1));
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

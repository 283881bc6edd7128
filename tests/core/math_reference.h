#pragma once
// Reference values computed once in high precision by
// scripts/math_reference.py (mpmath) and stored as bit patterns: the tests
// compare against them, never against a C library at run time, whose results
// differ from system to system.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "extended.h"

// One row of x87_math_reference.inc: a function, its argument, and the true
// value as the nearest Extended plus the rest, 20 hex digits each.
struct MathReferenceRow {
  const char* Function;  // "SIN", "COS", "EXP", "LN", "ATAN" or "SQRT"
  const char* Argument;
  const char* True;
  const char* Rest;
};

inline constexpr MathReferenceRow MathReferenceRows[] = {
#include "x87_math_reference.inc"
};

// One row of decimal_reference.inc: a number as written, its significant
// digits and their power of ten, and the nearest Extended.
struct DecimalReferenceRow {
  const char* Text;
  const char* Digits;
  int Power;
  const char* Nearest;
};

inline constexpr DecimalReferenceRow DecimalReferenceRows[] = {
#include "decimal_reference.inc"
};

inline Extended FromHex(const char* hex) {
  Extended value = 0;
  EXPECT_TRUE(ExtendedFromHex(hex, value)) << hex;
  return value;
}

// The unit in the last place at the magnitude of value (a denormal's unit
// below the smallest normal).
inline Extended UlpAt(Extended value) {
  int field = BitsOf(value).SignExponent & ExtendedExponentMask;
  if (field == 0) field = 1;
  if (field > 63)
    return ExtendedFromBits(static_cast<std::uint16_t>(field - 63), ExtendedIntegerBit);
  return ExtendedFromBits(0, std::uint64_t{1} << (field - 1));
}

// How far result lies from the row's true value, in units in its last place.
inline double UlpError(Extended result, const MathReferenceRow& row) {
  const Extended nearest = FromHex(row.True);
  const Extended difference = (result - nearest) - FromHex(row.Rest);
  const Extended ulps = difference / UlpAt(nearest);
  return static_cast<double>(ulps < 0 ? -ulps : ulps);
}

inline bool IsFunction(const MathReferenceRow& row, const char* name) {
  return std::strcmp(row.Function, name) == 0;
}

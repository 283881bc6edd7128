#pragma once
// Reference values computed once in high precision by
// scripts/math_reference.py (mpmath) and stored as bit patterns: the tests
// compare against them, never against a C library at run time, whose results
// differ from system to system.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "extended.h"

// One row of exact_math_reference.inc: a function, its argument and the true
// value rounded to the nearest Extended, 20 hex digits each, and how far the
// true value lies from the nearest rounding boundary: log2 of the distance in
// units in the last place (-60 is 2^-60 ulp).
struct MathReferenceRow {
  const char* Function;  // "SIN", "COS", "EXP", "LN" or "ATAN"
  const char* Argument;
  const char* Rounded;
  double Distance;
};

// The rows are compiled once, in math_reference.cpp (3.5 MB of text).
extern const std::span<const MathReferenceRow> MathReferenceRows;

// One row of decimal_reference.inc: a number as written, its significant
// digits and their power of ten, and the nearest Extended.
struct DecimalReferenceRow {
  const char* Text;
  const char* Digits;
  int Power;
  const char* Nearest;
};

extern const std::span<const DecimalReferenceRow> DecimalReferenceRows;

inline Extended FromHex(const char* hex) {
  Extended value = 0;
  EXPECT_TRUE(ExtendedFromHex(hex, value)) << hex;
  return value;
}

inline bool IsFunction(const MathReferenceRow& row, const char* name) {
  return std::strcmp(row.Function, name) == 0;
}

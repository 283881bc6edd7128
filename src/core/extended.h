#pragma once
// Extended: the 80-bit extended-precision real (sign, 15-bit exponent biased by
// 16383, 64-bit significand with an explicit integer bit). All evaluation runs
// in it, so the host's long double must be exactly that format.

#include <cfloat>
#include <cstdint>
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && LDBL_MAX_EXP == 16384,
              "Surfaxo needs long double to be the 80-bit x87 extended format "
              "(64-bit significand); build for x86 or x86-64 with GCC or Clang");

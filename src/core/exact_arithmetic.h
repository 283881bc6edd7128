#pragma once
// Exact sums and products of Extended values as unevaluated pairs Hi + Lo,
// for the conversions and functions that need more than 64 bits on the way
// to a correctly rounded result. Exact in the x87's round-to-nearest at full
// precision (the program's control word).

#include "extended.h"

// A value as the unevaluated sum Hi + Lo, Lo below half an ulp of Hi.
struct TwoPart {
  Extended Hi;
  Extended Lo;
};

// Splits a 64-bit significand into two halves of 32 bits (Veltkamp): x times
// it, less that product less x, is x's upper half.
inline constexpr Extended SplitFactor = 0x100000001p0L;

// a * b exactly (Dekker), for products far from overflow and underflow.
constexpr TwoPart ExactProduct(Extended a, Extended b) {
  const Extended as = a * SplitFactor, bs = b * SplitFactor;
  const Extended aHi = as - (as - a), bHi = bs - (bs - b);
  const Extended aLo = a - aHi, bLo = b - bHi;
  const Extended p = a * b;
  return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

// Hi + Lo renormalised; |hi| must not be below |lo| (Dekker's fast two-sum).
constexpr TwoPart Normalised(Extended hi, Extended lo) {
  const Extended sum = hi + lo;
  return {sum, lo - (sum - hi)};
}

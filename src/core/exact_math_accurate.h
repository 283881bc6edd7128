#pragma once
// The accurate path of the correctly rounded functions: the fast path's
// algorithms (exact_math_fast.h) in 192-bit fixed point throughout, for the
// rare arguments whose results lie too near a rounding boundary for the fast
// path to decide. Each result is within a few units of 2^-192 relative
// (bounds beside the code), far below the closest approach to a boundary that
// searches have found (2^-66 ulp, that is 2^-130 relative). The arguments are
// those of exact_math.cpp's dispatch: |x| = m / 2^64 * 2^power.

#include "correct_rounding.h"

namespace exact_accurate {

using Result = correct_rounding::Approximation<3>;
using wide::Word;

// e^x for 2^-65 <= |x| <= 11400.
Result Exponential(bool negative, Word m, int power);
// ln(1 + u) (below false) or ln(1 - u) (below true), u = fraction / 2^64 below 2^-13.
Result LogarithmNearOne(bool below, Word fraction);
// ln x for x = m / 2^63 * 2^e outside (1 - 2^-13, 1 + 2^-13).
Result Logarithm(Word m, int e);
// sin x (quarter 0) or cos x (quarter 1), 2^-32 <= |x| < 2^63.
Result SineOrCosine(bool negative, Word m, int power, unsigned quarter);
// atan x, 2^-32 <= |x| < 2^66, |x| not 1.
Result Arctangent(bool negative, Word m, int power);

}  // namespace exact_accurate

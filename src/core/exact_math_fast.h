#pragma once
// The fast path of the correctly rounded functions: each result to about
// 2^-75 relative or better, with a bound that correct_rounding::Decide tests.
// The leading terms are kept in 128-bit fixed point, where they need more
// than 64 bits; the series' small tails, which need only 64, are evaluated in
// Extended, whose basic operations are correctly rounded on every processor.
// The arguments are those of exact_math.cpp's dispatch: |x| = m / 2^64 *
// 2^power.

#include "correct_rounding.h"

namespace exact_fast {

using Result = correct_rounding::Approximation<2>;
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

}  // namespace exact_fast

#pragma once
// The two paths of the correctly rounded functions, with the same entry
// points. ExactPath<2>, the fast path (exact_math_fast.cpp), gives each
// result to 2^-71 relative or better (ln and sin after Normalized's
// rescaling; e^x to 2^-75), the reduction's error aside: the leading terms in 128-bit
// fixed point, where they need more than 64 bits, the series' small tails in
// one word scaled up by a power of two. ExactPath<3>, the accurate path
// (exact_math_accurate.cpp), runs the same algorithms in 192-bit fixed point
// throughout, for the rare arguments whose results lie too near a rounding
// boundary for the fast path to decide: within 2^-173 relative (ln; e^x
// 2^-185), far below the closest approach to a boundary that searches have
// found (2^-64.7 ulp, about 2^-129 relative). Each result carries a bound on
// its error, the named bounds beside the code, that correct_rounding::Decide
// tests.
//
// The arguments are those of exact_math.cpp's dispatch: |x| = m / 2^64 *
// 2^power, m with its top bit set.

#include "correct_rounding.h"

namespace exact_paths {

using wide::Word;

template <int Words>
struct ExactPath {
  using Result = correct_rounding::Approximation<Words>;

  // e^x for 2^-65 <= |x| <= 11400.
  static Result Exponential(bool negative, Word m, int power);
  // ln(1 + u) (below false) or ln(1 - u) (below true), u = fraction / 2^64
  // below 2^-13.
  static Result LogarithmNearOne(bool below, Word fraction);
  // ln x for x = m / 2^63 * 2^e outside (1 - 2^-13, 1 + 2^-13).
  static Result Logarithm(Word m, int e);
  // sin x (quarter 0) or cos x (quarter 1), 2^-32 <= |x| < 2^63.
  static Result SineOrCosine(bool negative, Word m, int power, unsigned quarter);
  // atan x, 2^-32 <= |x| < 2^66, |x| not 1.
  static Result Arctangent(bool negative, Word m, int power);
};

using FastPath = ExactPath<2>;
using AccuratePath = ExactPath<3>;

// The accurate path's algorithms at N words, with every constant computed
// at that width rather than read from the three-word tables: the last path,
// run at growing widths until the rounding is decided (exact_math_widening.h).
// Instantiated for N = 2, 4 and 6, and for wide::Runtime: the width then set
// by a wide::RuntimeWidth.
template <int N>
struct WidePath {
  using Result = correct_rounding::Approximation<N>;
  static Result Exponential(bool negative, Word m, int power);
  static Result LogarithmNearOne(bool below, Word fraction);
  static Result Logarithm(Word m, int e);
  static Result SineOrCosine(bool negative, Word m, int power, unsigned quarter);
  static Result Arctangent(bool negative, Word m, int power);
};

}  // namespace exact_paths

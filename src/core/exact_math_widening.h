#pragma once
// The last path of the correctly rounded functions (Ziv's strategy): when
// the accurate path's 192 bits cannot decide the rounding, the same
// algorithms run again at 384, 768 and 1536 bits, with every constant
// computed at that width (exact_math_constants.h), until the error bound
// decides it.
//
// Why it ends: the dispatch (exact_math.cpp) returns the trivial arguments
// before any path runs (sin 0, atan 0 and every |x| below 2^-32 for sine,
// cosine and arctangent; e^x for |x| below 2^-65, e^0 among them; ln 1;
// the infinities, NaNs and the ranges where the result is known). Every
// other argument is a nonzero rational (an Extended), and at a nonzero
// algebraic argument e^x, ln x (x not 1), sin x, cos x and atan x are
// transcendental (Lindemann and Weierstrass), so never a rounding boundary:
// a boundary, the midpoint between two Extended values, is rational. The
// true value lies at some positive distance from every boundary, and a wide
// enough width decides it. The searches' closest approach is about 2^-129
// relative, far inside 384 bits; the ladder stops at 1536 bits, and should
// an argument ever pass that, it is rounded from its 1536-bit value and
// counted apart (UndecidedResults), never silently.

#include <cstdint>

#include "correct_rounding.h"
#include "exact_math_paths.h"
#include "extended.h"

namespace exact_widening {

// Arguments that reached the last path, and those it could not decide at
// its widest: the tests expect none but the ones they force there.
inline std::uint64_t lastPaths = 0;
inline std::uint64_t undecided = 0;

// The widths, in words, after N: 2, 4 and 6 for a path started narrow (the
// tests do), then doubling; 24 (1536 bits) is the last.
constexpr int NextWidth(int n) { return n < 6 ? n + 2 : 2 * n; }
inline constexpr int WidestWords = 24;

template <int N, typename Path>
Extended WidenedFrom(const Path& path) {
  const auto a = path.template operator()<exact_paths::WidePath<N>>();
  Extended result;
  if (correct_rounding::Decide(a, result)) return result;
  if constexpr (N < WidestWords) {
    return WidenedFrom<NextWidth(N)>(path);
  } else {
    ++undecided;
    return correct_rounding::RoundNearest(a);
  }
}

// The correctly rounded value of what path computes, from StartWords words
// on; counted once per argument.
template <int StartWords, typename Path>
Extended Widened(const Path& path) {
  ++lastPaths;
  return WidenedFrom<StartWords>(path);
}

}  // namespace exact_widening

#pragma once
// The last path of the correctly rounded functions (Ziv's strategy): when
// the accurate path's 192 bits cannot decide the rounding, the same
// algorithms run again at 384 bits (a width fixed at compile time), then at
// 768, 1536, 3072 ... bits (run-time widths, wide_fraction.h), with every
// constant computed at that width (exact_math_constants.h), until the error
// bound decides it. There is no last width and no fallback:
// every result this path gives is decided.
//
// Why it ends: the dispatch (exact_math.cpp) returns the trivial arguments
// before any path runs (sin 0, atan 0 and every |x| below 2^-32 for sine,
// cosine and arctangent; e^x for |x| below 2^-65, e^0 among them; ln 1;
// atan 1 = pi/4 rounded; the infinities, NaNs and the ranges where the
// result is known). Every other argument is a nonzero rational (an
// Extended), and at a nonzero algebraic argument e^x, ln x (x not 1), sin x,
// cos x and atan x are transcendental (Lindemann and Weierstrass), so never
// a rounding boundary: a boundary, the midpoint between two Extended values
// (or an Extended itself, where the range ends), is rational. The true value
// therefore lies at some positive distance d from every boundary. At N words
// each path's bound is a fixed number of units (a multiple of N) of 2^-64N
// relative, and no step gives up for lack of bits at any width (the
// reductions keep a fixed or, for sine and cosine's, a growing margin of
// bits: exact_math_constants.h), so once the bound is below d the rounding
// is decided. The searches' closest approach is about 2^-129 relative, far
// inside 384 bits: the run-time widths are there for the proof, and the tests
// reach them by cutting the compile-time widths short.

#include <cstdint>

#include "correct_rounding.h"
#include "exact_math_paths.h"
#include "extended.h"
#include "wide_fraction.h"

namespace exact_widening {

// Arguments that reached the last path, and the width in words at which it
// decided the latest: the tests expect the count to stay 0 but where they
// force the path, and check where a narrow start ends.
inline std::uint64_t lastPaths = 0;
inline int decidedWords = 0;

// The compile-time widths, in words: 2 and 4 for a path started narrow (the
// tests do), and 6 (384 bits), its usual start; then the run-time widths,
// 12 words and doubling. Wider compile-time widths would be faster, but this
// path never runs on any argument found, and each width would cost
// the WebAssembly build about 60 KB of code.
constexpr int NextWidth(int n) { return n + 2; }
inline constexpr int WidestStaticWords = 6;

// From words on, at run-time widths doubling, until decided.
template <typename Path>
[[gnu::noinline]] Extended WidenedAtRunTime(const Path& path, int words) {
  for (;; words *= 2) {
    const wide::RuntimeWidth width(words);
    Extended result;
    if (correct_rounding::Decide(path.template operator()<exact_paths::WidePath<wide::Runtime>>(), result)) {
      decidedWords = words;
      return result;
    }
  }
}

// At N words, then wider: the compile-time widths up to widestStatic (6,
// or less in the tests, to reach the run-time widths sooner), then the
// run-time ones from twice the last.
template <int N, typename Path>
Extended WidenedFrom(const Path& path, int widestStatic) {
  Extended result;
  if (correct_rounding::Decide(path.template operator()<exact_paths::WidePath<N>>(), result)) {
    decidedWords = N;
    return result;
  }
  if constexpr (N < WidestStaticWords) {
    if (N < widestStatic) return WidenedFrom<NextWidth(N)>(path, widestStatic);
  }
  return WidenedAtRunTime(path, 2 * N);
}

// The correctly rounded value of what path computes, from StartWords words
// on; counted once per argument.
template <int StartWords, typename Path>
Extended Widened(const Path& path, int widestStatic = WidestStaticWords) {
  ++lastPaths;
  return WidenedFrom<StartWords>(path, widestStatic);
}

}  // namespace exact_widening

#pragma once
// The elementary functions the parser computes: sine, cosine, arctangent,
// the exponential and the natural logarithm, each correctly rounded: the
// nearest Extended to the true value (ties to even), for every argument.
// They are computed in integer fixed point (wide_fraction.h), never with the
// processor's transcendental instructions nor the C library, so every
// processor, compiler and system gives the same bits.
//
// Each function first computes its leading terms in 128-bit fixed point
// (exact_math_paths.h), with an error bound proven beside the code, and asks
// correct_rounding.h whether the bound decides the rounding. It does for all
// but one or two random arguments in a thousand; those take the accurate
// path, the same algorithms in 192-bit fixed point, whose error (below
// 2^-173 relative) is far below the closest approach of any result to a
// rounding boundary that searches have found (exact_math_test.cpp); and,
// should that not decide, the last path, the same at growing widths until
// it does.

#include <cstdint>

#include "correct_rounding.h"
#include "extended.h"

// Exp's arguments beyond which the result is infinite, and below which it is
// below half the smallest denormal and so 0.
inline constexpr Extended ExponentialUpper = 11357;
inline constexpr Extended ExponentialLower = -11400;
// Sine and cosine take |x| below 2^63 and give a NaN beyond.
inline constexpr Extended TrigonometricLimit = 0x1p63L;

// The sine and cosine of x, for |x| below 2^63; NaN beyond and for
// infinities and NaNs.
Extended Sine(Extended x);
Extended Cosine(Extended x);

// e^x, infinity and 0 included; a NaN gives itself.
Extended Exponential(Extended x);

// The natural logarithm: -infinity at 0 (of either sign), NaN below 0 and
// for NaN, infinity at infinity.
Extended Logarithm(Extended x);

// Between -pi/2 and pi/2, the infinities included; a NaN gives itself, quiet.
Extended Arctangent(Extended x);

// The nearest Extended to the true root (fsqrt, or its software twin).
// -0 gives -0.
inline Extended SquareRoot(Extended x) { return ExtendedSquareRoot(x); }

// How many results the accurate path has given since the program started:
// the tests count it on the arguments that need it.
std::uint64_t AccuratePathsTaken();
// How many arguments the accurate path could not decide either, so that the
// last path computed them again at growing widths until it decided them
// (exact_math_widening.h): 0 on every argument the searches have found. And
// the width, in 64-bit words, at which it decided the latest (0 before).
std::uint64_t LastPathsTaken();
int LastPathDecidedWords();

// For the tests: a function with its special cases as always, but computed
// by the last path alone, from 2 words (too narrow for a result near a
// rounding boundary, so that it has to widen) or from 6, its usual start;
// and with widestStaticWords, its compile-time widths cut to that many words
// (2, where it would go on to 4 and 6), to make it go on at run-time widths
// sooner, twice the last and doubling.
enum class ExactFunction { Sine, Cosine, Exponential, Logarithm, Arctangent };
Extended ByLastPath(ExactFunction function, Extended x, int startWords);
Extended ByLastPath(ExactFunction function, Extended x, int startWords, int widestStaticWords);

// For the tests: what each path gives for f(x), the last one at 6 words;
// false for the arguments whose result needs no path.
struct PathApproximations {
  correct_rounding::Approximation<2> Fast;
  correct_rounding::Approximation<3> Accurate;
  correct_rounding::Approximation<6> Wide;
};
bool ApproximationsOf(ExactFunction function, Extended x, PathApproximations& approximations);

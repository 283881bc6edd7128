#pragma once
// The true value of an expression at a point: the real number the expression
// as written stands for, correctly rounded to an Extended. Decimal literals
// are their exact decimals, X and Y the Extended values given, and every
// operator and function the language's meaning as a real function, with the
// language's guards applied to the true intermediate values.
//
// It is computed by ball arithmetic (Arb) at growing precision until the
// rounding to Extended is decided. Builds without the library say so through
// TrueValuesAvailable, and their evaluator reports every point Unavailable.

#include <memory>
#include <string>
#include <string_view>

#include "extended.h"

// Whether this build computes true values.
bool TrueValuesAvailable();

enum class TrueStatus {
  Value,        // Value is the true value rounded to nearest (ties to even)
  Undefined,    // a guard fails for the true intermediate values: Guard
  Undecided,    // the precision cap came first; Lower and Upper bound it
  Unavailable,  // this build has no ball arithmetic
};

struct TrueValue {
  TrueStatus Status = TrueStatus::Unavailable;
  Extended Value = 0;
  // Undefined: the operation whose guard failed; Undecided: the guard that
  // could not be decided, or empty when it was the rounding.
  std::string Guard;
  // Undecided: the last ball's ends, as decimals.
  std::string Lower, Upper;
  // Bits of the last (deciding) evaluation.
  long Precision = 0;
};

// The precision the balls start at, and the most they grow to. The cap lets
// a true zero that the balls cannot prove show as such: at this precision a
// cancellation of values about 1 leaves a ball below half the smallest
// denormal, 2^-16446, which rounds to zero.
inline constexpr long TrueStartPrecision = 96;
inline constexpr long TruePrecisionCap = 24576;

class TrueValueEvaluator {
 public:
  // Reads expr; Valid is false when it is no expression over X and Y (the
  // caller reports syntax through the parser, which sees it the same way).
  explicit TrueValueEvaluator(std::string_view expr, long cap = TruePrecisionCap);
  ~TrueValueEvaluator();
  TrueValueEvaluator(const TrueValueEvaluator&) = delete;
  TrueValueEvaluator& operator=(const TrueValueEvaluator&) = delete;

  bool Valid() const;
  TrueValue At(Extended x, Extended y);
  // The most bits any point so far needed.
  long LargestPrecision() const { return Largest; }

 private:
  struct Impl;
  std::unique_ptr<Impl> State;
  long Largest = 0;
};

#pragma once
// The values of the parser's reductions that can fail: the quotient, the
// power, MOD and the ten functions, each with its guard. The LR driver
// computes with them as it reduces, and a reduction record (reduction_record.h)
// replays the same reductions with them, so both give the same bits, the
// same NaNs and the same failures in the same order.
//
// A failed guard sets mathError and gives 0; it never clears mathError.

#include <cstdint>

#include "exact_math.h"
#include "extended.h"
#include "parser_tables.h"
#include "reduction_record.h"

namespace reductions {

// Bounds of the guards, each held in the precision it is written in (single
// for EXP, ROUND and TRUNC) and widened exactly for the comparison. All are
// inclusive: the bound itself passes.
// e^11356 is about 1.5E4931, below the largest Extended (about 1.19E4932).
inline constexpr float ExpBound = 11356.0f;
// ROUND and TRUNC results must fit a 32-bit signed integer.
inline constexpr float IntegerBound = 1e9f;
static_assert(IntegerBound == 1000000000.0f, "1E9 is exact in single precision");
// The sine and cosine take arguments below 2^63 in magnitude.
inline constexpr Extended TrigBound = 9000000000000000000.0L;
static_assert(TrigBound == 9e18L, "9E18 is exact in Extended");
static_assert(TrigBound < TrigonometricLimit);
static_assert(ExpBound <= ExponentialUpper && -ExpBound >= ExponentialLower);
// SQR's result must stay below the largest Extended. The bound is 1E2466
// rounded up to the next Extended, 1.0000000000000000000540E+2466: one unit
// in the last place above the Extended nearest to 1E2466, which lies below it.
inline constexpr Extended SqrBound = 0xe.ab388127bccaff8p+8188L;
static_assert(SqrBound > 1e2466L && SqrBound < 1.000000000000000000106e2466L);

// Inclusive range test that every NaN fails.
constexpr bool Within(Extended x, Extended bound) { return x >= -bound && x <= bound; }

// l / r. A zero divisor of either sign, or a NaN one, is refused; a NaN
// dividend passes through.
[[gnu::always_inline]] inline Extended Quotient(Extended l, Extended r, bool& mathError) {
  if (r == 0 || ExtendedIsNaN(r)) {
    mathError = true;
    return 0;
  }
  return l / r;
}

// e^(exponent * ln base). A power never multiplies, so a base that is not
// positive fails for every exponent, integer exponents included.
Extended Power(Extended base, Extended exponent, bool& mathError);

// The remainder of the two operands rounded (ties to even) to 32-bit signed
// integers, with the quotient truncated toward zero, so it has the sign of the
// dividend. A NaN operand, an operand whose integer does not fit 32 bits, or
// a divisor that rounds to 0 has no remainder.
Extended Modulo(Extended dividend, Extended divisor, bool& mathError);

// The function keyword whose packed upper-case name is name, compared with
// the ten in their order, the first equal one deciding; FunctionKeywordCount
// when none is (only the tokenizer writes names, always one of the ten).
inline int FunctionOf(std::uint64_t name) {
  int fn = 0;
  while (fn < parser_tables::FunctionKeywordCount && parser_tables::Keywords[fn].Packed != name) ++fn;
  return fn;
}

// The function fn (a TKeyword below kwMod) of x. Inline so that a caller
// that knows fn keeps only its case.
[[gnu::always_inline]] inline Extended ApplyFunction(int fn, Extended x, bool& mathError) {
  using namespace parser_tables;
  switch (fn) {
    case kwAbs:
      return ExtendedAbs(x);
    case kwAtan:
      return Arctangent(x);
    case kwCos:
      if (!Within(x, TrigBound)) break;
      return Cosine(x);
    case kwExp:
      if (!Within(x, ExpBound)) break;
      return Exponential(x);
    case kwLn:
      if (!(x > 0)) break;
      return Logarithm(x);
    case kwRound:
      if (!Within(x, IntegerBound)) break;
      return static_cast<Extended>(static_cast<std::int32_t>(ExtendedRoundToIntegral(x)));
    case kwSin:
      if (!Within(x, TrigBound)) break;
      return Sine(x);
    case kwSqrt:
      if (!(x >= 0)) break;
      return SquareRoot(x);
    case kwSqr:
      if (!Within(x, SqrBound)) break;
      return x * x;
    case kwTrunc:
      if (!Within(x, IntegerBound)) break;
      return static_cast<Extended>(static_cast<std::int32_t>(ExtendedTruncate(x)));
    default:
      return x;
  }
  mathError = true;
  return 0;
}

// One recorded reduction: op on l and r (a function or a negation reads l
// alone), as the driver's reduction computes it, guard and all. Inline so
// that a caller that knows op keeps only its case.
[[gnu::always_inline]] inline Extended ApplyOperation(TReductionRecord::TOperation op, Extended l,
                                                      Extended r, bool& mathError) {
  using R = TReductionRecord;
  switch (op) {
    case R::opAdd:
      return l + r;
    case R::opSubtract:
      return l - r;
    case R::opMultiply:
      return l * r;
    case R::opDivide:
      return Quotient(l, r, mathError);
    case R::opPower:
      return Power(l, r, mathError);
    case R::opNegate:
      return -l;
    case R::opModulo:
      return Modulo(l, r, mathError);
    default:
      // The functions are numbered as their keywords.
      return ApplyFunction(op, l, mathError);
  }
}

}  // namespace reductions

// The stored reference tables (math_reference.h), in one object that every
// test executable using them links.
#include "math_reference.h"

namespace {

constexpr MathReferenceRow MathRows[] = {
#include "exact_math_reference.inc"
};

constexpr DecimalReferenceRow DecimalRows[] = {
#include "decimal_reference.inc"
};

}  // namespace

constinit const std::span<const MathReferenceRow> MathReferenceRows{MathRows};
constinit const std::span<const DecimalReferenceRow> DecimalReferenceRows{DecimalRows};

// Builds without ball arithmetic: no true values, and every point says so.
#include "true_value.h"

bool TrueValuesAvailable() { return false; }

struct TrueValueEvaluator::Impl {};

TrueValueEvaluator::TrueValueEvaluator(std::string_view, long) {}
TrueValueEvaluator::~TrueValueEvaluator() = default;
bool TrueValueEvaluator::Valid() const { return false; }
TrueValue TrueValueEvaluator::At(Extended, Extended) { return {}; }

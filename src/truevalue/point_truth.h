#pragma once
// One point's plotted value beside its true value: the parser's 80-bit
// evaluation, the ball evaluation, and what the two say together.

#include <string>

#include "extended.h"
#include "surface_sampler.h"
#include "true_value.h"

struct PointTruth {
  bool Failed = false;  // the 80-bit evaluation set MathError
  Extended Plotted = 0;  // its ParseValue (0 when it failed)
  TrueValue True;
  // The distance in units in the last place between Plotted and the true
  // value; empty unless both are defined.
  std::string Ulps;
  // A guard decides one way for the true intermediate values and the other
  // way for the 80-bit ones: one of the two evaluations fails, not both.
  bool GuardsDisagree = false;
};

// Evaluates the sampler's parser (whose Funcion the caller set) at (x, y),
// and truth at the same point.
PointTruth TruthAt(SurfaceSampler& sampler, TrueValueEvaluator& truth, Extended x, Extended y);

// Whether the point is drawn marked with a tolerance of n ulps: the plotted
// value is more than n units from the true one, or the guards disagree. A
// point whose true value is undecided is not marked.
bool IsMarked(const PointTruth& point, unsigned long long n);

#pragma once
// The plot command's sampling, shared by the window and surfaxo-eval: the
// trial at the origin, the stop on its failure, the pass, and which of the two
// overflowed. It drives the sampler; what each caller shows around it (the
// window's label, cursor and timer; surfaxo-eval's messages) stays with them.

#include <functional>

#include "surface_sampler.h"

// How the plot command's sampling ended (RunPlot).
enum class PlotOutcome {
  Complete,       // the pass ran to its end: 8281 new points are stored
  TrialFailed,    // the trial at the origin failed (ParseFailed): no pass ran
  TrialOverflow,  // the trial's value overflowed a Real48: no pass ran
  PassOverflow    // the pass stopped at an overflow, leaving the store as it stood
};

// On the parser's current Funcion (the caller sets it): the trial
// sampler.Evaluate(0, 0); when it fails (ParseFailed), stop; otherwise run
// pass, which ends in ComputePoints (the window first shows its hourglass and
// stops its timer). The overflow error of either step is caught and told
// apart in the outcome; a caller that reports it as an exception throws a new
// EOverflow. Other exceptions pass through.
// The trial is at the origin unless another point is given (a grid of
// surfaxo-eval's that is not the window's tries its own first point).
PlotOutcome RunPlot(SurfaceSampler& sampler, const std::function<void()>& pass,
                    Real48 trialX = {}, Real48 trialY = {});

/*
 * Guards trial and pass in separate try blocks, so the catch reached tells which one overflowed.
 */
#include "plot_command.h"

PlotOutcome RunPlot(SurfaceSampler& sampler, const std::function<void()>& pass, Real48 trialX,
                    Real48 trialY) {
  try {
    sampler.Evaluate(trialX, trialY);
  } catch (const EOverflow&) {
    return PlotOutcome::TrialOverflow;
  }
  // Parse failure is parser state, not EOverflow, so neither catch would see it.
  if (sampler.Parser.ParseFailed()) return PlotOutcome::TrialFailed;
  try {
    pass();
  } catch (const EOverflow&) {
    return PlotOutcome::PassOverflow;
  }
  return PlotOutcome::Complete;
}

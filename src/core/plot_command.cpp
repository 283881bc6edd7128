/*
 * Tries one evaluation before the pass; separate try blocks tell their overflows apart.
 */
#include "plot_command.h"

PlotOutcome RunPlot(SurfaceSampler& sampler, const std::function<void()>& pass) {
  try {
    sampler.Evaluate(Real48{}, Real48{});
  } catch (const EOverflow&) {
    return PlotOutcome::TrialOverflow;
  }
  // Reached only when the trial threw nothing.
  if (sampler.Parser.ParseFailed()) return PlotOutcome::TrialFailed;
  try {
    pass();
  } catch (const EOverflow&) {
    return PlotOutcome::PassOverflow;
  }
  return PlotOutcome::Complete;
}

/*
 * Evaluates one point twice, first in 80-bit arithmetic and then with balls, and compares the
 * outcomes; the marking test works from that stored result alone.
 */
#include "point_truth.h"

#include "fpu_control.h"
#include "ulp_distance.h"

PointTruth TruthAt(SurfaceSampler& sampler, TrueValueEvaluator& truth, Extended x, Extended y) {
  PointTruth point;
  {
    // The scope ends before the ball evaluation, which runs outside it.
    FpuControlScope fpu;
    CopyExtended(sampler.XValue, x);
    CopyExtended(sampler.YValue, y);
    sampler.Parser.Parse();
    point.Failed = sampler.Parser.ParseFailed();
    point.Plotted = sampler.Parser.ParseValue();
  }
  point.True = truth.At(x, y);
  const bool trueDefined = point.True.Status == TrueStatus::Value;
  const bool trueUndefined = point.True.Status == TrueStatus::Undefined;
  if (trueDefined && !point.Failed) point.Ulps = UlpDistance(point.Plotted, point.True.Value);
  // An undecided true value sets neither flag, so it never counts as a disagreement.
  point.GuardsDisagree = (trueDefined && point.Failed) || (trueUndefined && !point.Failed);
  return point;
}

bool IsMarked(const PointTruth& point, unsigned long long n) {
  if (point.GuardsDisagree) return true;
  return point.True.Status == TrueStatus::Value && !point.Failed &&
         UlpDistanceAbove(point.Plotted, point.True.Value, n);
}

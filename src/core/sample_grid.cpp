/*
 * Checks a square sampling region, walks it point by point into the sampler's store, and rescales
 * stored points for drawing. CheckSampleGrid comes first, since the divisions by the range and by
 * the side less one rely on what it refuses. ComputeGridPoints then fills the store through
 * GridValue, and StretchToWindow maps those points into another store using the same grid.
 */
#include "sample_grid.h"

#include <vector>

#include "fpu_control.h"

namespace {

// On false, stored keeps its old value, so it may be read only after true.
bool Storable(Extended v, Real48& stored) {
  // Infinities and NaNs have the exponent field all ones, in either Extended.
  if ((BitsOf(v).SignExponent & ExtendedExponentMask) == ExtendedExponentSpecial) return false;
  try {
    stored = Real48::FromExtended(v);
  } catch (const EOverflow&) {
    return false;
  }
  return true;
}

bool CheckSide(Extended low, Extended high, const char* axis, std::string& error) {
  Real48 a, b;
  if (!Storable(low, a) || !Storable(high, b)) {
    error = std::string("the region's ") + axis +
            " bounds must be finite numbers that a stored point can hold (up to about 1.7E38)";
    return false;
  }
  // Bounds are compared after narrowing: 1 and 1 + 2^-60 differ as Extended but become one Real48,
  // and are refused.
  if (!(a.ToExtended() < b.ToExtended())) {
    error = std::string("the region's ") + axis + " range is empty: " + axis +
            "0 must be below " + axis + "1 (also once stored in 48 bits)";
    return false;
  }
  return true;
}

}  // namespace

bool CheckSampleGrid(const SampleGrid& grid, std::string& error) {
  if (grid.Points < 2 || grid.Points > MaxGridSide) {
    error = "the grid's side must be 2 to " + std::to_string(MaxGridSide) + " points (the " +
            std::to_string(MaxPoints) + " points the store holds)";
    return false;
  }
  FpuControlScope fpu;
  return CheckSide(grid.X0, grid.X1, "X", error) && CheckSide(grid.Y0, grid.Y1, "Y", error);
}

Real48 GridValue(Extended low, Extended high, int i, int n) {
  FpuControlScope fpu;
  if (i == 0) return Real48::FromExtended(high);
  // Returned directly because the rounded formula could miss low slightly.
  if (i == n - 1) return Real48::FromExtended(low);
  return Real48::FromExtended(high - static_cast<Extended>(i) * (high - low) /
                                         static_cast<Extended>(n - 1));
}

void StretchToWindow(const SurfaceSampler& from, const SampleGrid& grid, SurfaceSampler& to) {
  FpuControlScope fpu;
  const auto stretch = [](const Real48& v, Extended low, Extended high) {
    // For a region from 0 to 1, 0.25 becomes -2 + 4 * 0.25 = -1.
    return Real48::FromExtended(-2 + 4 * ((v.ToExtended() - low) / (high - low)));
  };
  to.PointCount = from.PointCount;
  for (std::int32_t i = 1; i < from.PointCount; ++i) {
    to.PointX[i] = stretch(from.PointX[i], grid.X0, grid.X1);
    to.PointY[i] = stretch(from.PointY[i], grid.Y0, grid.Y1);
    to.PointZ[i] = from.PointZ[i];
  }
}

void ComputeGridPoints(SurfaceSampler& sampler, const SampleGrid& grid) {
  const int n = grid.Points;
  std::vector<Real48> columns;
  std::vector<Extended> widened;
  // GridValue counts down from the high end, so j runs backwards to give ascending Y.
  for (int j = n - 1; j >= 0; --j) {
    columns.push_back(GridValue(grid.Y0, grid.Y1, j, n));
    widened.push_back(columns.back().ToExtended());
  }
  // One text at every point: parsed once, replayed a row at a time.
  const SurfaceSampler::PointRun run(sampler, widened.data(), static_cast<std::uint32_t>(n));
  // Points fill slots 1 to n * n; a side of 91 ends with PointCount 8282.
  sampler.PointCount = 1;
  for (int i = 0; i < n; ++i) {
    const Real48 x = GridValue(grid.X0, grid.X1, i, n);
    for (const Real48& y : columns) {
      sampler.PointX[sampler.PointCount] = x;
      sampler.PointY[sampler.PointCount] = y;
      sampler.PointZ[sampler.PointCount] = sampler.Evaluate(x, y);
      // Advanced last, so a throw from Evaluate leaves only finished points counted.
      ++sampler.PointCount;
    }
  }
}

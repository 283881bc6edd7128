#pragma once
// A square grid of N x N points over a region of the plane, sampled into the
// sampler's point store: where surfaxo-eval zooms in. The window's own
// 91 x 91 walk over [-2, 2] stays SurfaceSampler::ComputePoints; this grid is
// walked the same way round (X from the region's right edge down to its left,
// Y up from its bottom in each row), its values narrowed to Real48 as the
// store keeps them.

#include <string>

#include "extended.h"
#include "surface_sampler.h"

struct SampleGrid {
  Extended X0 = -2, X1 = 2, Y0 = -2, Y1 = 2;
  int Points = 91;  // per side
};

// The point store holds MaxPoints points, so a side has at most this many.
inline constexpr int MaxGridSide = 100;
static_assert(MaxGridSide * MaxGridSide <= MaxPoints);

// Whether the grid can be sampled: every bound finite and storable as a
// Real48, each side a range that stays non-empty once narrowed, and N from 2
// to MaxGridSide. False with the reason.
bool CheckSampleGrid(const SampleGrid& grid, std::string& error);

// The i-th of n values from high down to low (i from 0), as the store keeps
// it: the ends exact, the others high - i (high - low) / (n - 1).
Real48 GridValue(Extended low, Extended high, int i, int n);

// PointCount becomes 1, then N x N points; throws EOverflow as ComputePoints
// does. The grid must have passed CheckSampleGrid.
void ComputeGridPoints(SurfaceSampler& sampler, const SampleGrid& grid);

// The stored points of the grid with X and Y stretched from the region over
// the window's [-2, 2] square, Z as it is, into to's store: a zoomed picture
// is drawn from them as the window draws its own grid.
void StretchToWindow(const SurfaceSampler& from, const SampleGrid& grid, SurfaceSampler& to);

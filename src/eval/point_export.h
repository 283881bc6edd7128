#pragma once
// The stored points of a sampling pass as files for other tools: CSV with the
// exact values, and ASCII PLY with each point's colour, for 3D viewers.

#include <iosfwd>
#include <string_view>

#include <vector>

#include "point_truth.h"
#include "surface_sampler.h"

// Entries 1 to PointCount - 1 as CSV: index, the values (enough digits to read
// them back exactly) and their six Real48 bytes in memory order, as hex.
// With truths (one per entry, --true), two more columns: true_z, the true
// value (or "undefined", "undecided"), and ulps, its distance from the 80-bit
// value (empty when either has none).
void WriteGridCsv(const SurfaceSampler& points, std::ostream& out,
                  const std::vector<PointTruth>* truths = nullptr);

// Entries 1 to PointCount - 1 as an ASCII PLY point cloud: x, y and z as the
// single-precision floats the frame draws, and red, green and blue as the
// bytes the frame's colours become in an 8-bit picture. expr goes into a
// comment line, with any byte that could break the header replaced by '?'.
// With truths, two more properties as doubles: true_z and ulps (nan where
// the CSV leaves them empty or says why).
void WritePly(const SurfaceSampler& points, std::string_view expr, std::ostream& out,
              const std::vector<PointTruth>* truths = nullptr);

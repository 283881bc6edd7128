#pragma once
// The stored points of a sampling pass as files for other tools: CSV with the
// exact values, and ASCII PLY with each point's colour, for 3D viewers.

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "scene_renderer.h"

#include "surface_sampler.h"

// Entries 1 to PointCount - 1 as CSV: index, the values (enough digits to read
// them back exactly) and their six Real48 bytes in memory order, as hex.
void WriteGridCsv(const SurfaceSampler& points, std::ostream& out);

// A stored point as a frame draws it: the single-precision position and the
// bytes its colour becomes in an 8-bit picture.
struct DrawnPoint {
  float x;
  float y;
  float z;
  RgbBytes colour;
};

// Entries 1 to PointCount - 1, in order, as a frame draws them.
std::vector<DrawnPoint> DrawnPoints(const SurfaceSampler& points);

// Entries 1 to PointCount - 1 as an ASCII PLY point cloud: x, y and z as the
// single-precision floats the frame draws, and red, green and blue as the
// bytes the frame's colours become in an 8-bit picture. expr goes into a
// comment line, with any byte that could break the header replaced by '?'.
void WritePly(const SurfaceSampler& points, std::string_view expr, std::ostream& out);

// A colour component as OpenGL stores it in an 8-bit channel: clamped to
// [0, 1], then scaled to 0 .. 255 and rounded to nearest. NaN gives 0.
std::uint8_t ColourByte(float component);

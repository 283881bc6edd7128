#pragma once
// The stored points as a frame draws them into an 8-bit picture: each
// position as the single-precision float the frame passes on, each colour as
// the bytes its components become. Pictures, films, point files and the page
// all take the points from here.

#include <cstdint>
#include <vector>

#include "scene_renderer.h"
#include "surface_sampler.h"

struct DrawnPoint {
  float X;
  float Y;
  float Z;
  RgbBytes Colour;
};

// Entries 1 to PointCount - 1, in order, as a frame draws them.
// With marks, the marked points have its colour.
std::vector<DrawnPoint> DrawnPoints(const SurfaceSampler& points,
                                    const PointMarks* marks = nullptr);

// A colour that no point of drawn has unless marked[i] says it is marked, nor
// the background: the corner of the colour cube farthest from all of them.
RgbBytes UnusedColour(const std::vector<DrawnPoint>& drawn, const std::vector<bool>& marked);

// A colour component as OpenGL stores it in an 8-bit channel: clamped to
// [0, 1], then scaled to 0 .. 255 and rounded to nearest. NaN gives 0.
std::uint8_t ColourByte(float component);

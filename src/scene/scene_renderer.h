#pragma once
// The scene: the point cloud of a SurfaceSampler's store, drawn in perspective
// with the view settings. Three separate steps, as the panel's events call
// them: set-up once per context, the projection on every resize, and a frame.
// Nothing here knows about windows, so pictures drawn in memory use it too.

#include <array>
#include <vector>
#include <cstdint>

#include "extended.h"
#include "gl_api.h"
#include "surface_sampler.h"
#include "view_state.h"

// The dark purple (red, green, blue, alpha) that every frame but a new
// context's first is cleared with.
inline constexpr float SceneBackground[4] = {0.3f, 0.0f, 0.3f, 0.5f};

// Once, with a new context current: depth testing on.
void SceneGLInit(GLApi& gl);

// The projection for a width x height viewport: FieldOfView, NearPlane and
// FarPlane. Leaves the projection matrix selected.
void SceneResize(GLApi& gl, int width, int height);

// How many device pixels across a point is drawn on a screen of the given
// device pixel ratio: the ratio rounded, at least one. A 2x screen so shows
// the picture of a 1x screen at twice the resolution, not a fainter cloud.
int ScenePointSize(double pixelRatio);

// The start of a frame: clears and places the model with the view settings.
// On its own it is a frame with no points: the background alone. The share
// page takes the same steps with SceneResize's in script (view_transform.js's
// scene).
void SceneStartFrame(GLApi& gl, const ViewState& view);

struct PointMarks;

// One frame: clears, places the model with the view settings and draws the
// stored points 1 .. PointCount-1, each coloured by its own coordinates.
// With marks, the marked points take its colour.
void SceneDraw(GLApi& gl, const ViewState& view, const SurfaceSampler& points,
               const PointMarks* marks = nullptr);

// The colour a frame gives a point (x, y, z) widened from its stored values:
// red x + 0.5, green y, blue z. The 0.5 is added in extended precision and
// each component rounded to single once; values outside [0, 1] are passed on
// for OpenGL to clamp. The sum needs the start-up control word (64-bit
// precision), which SceneDraw sets; other callers set it themselves.
struct PointColor {
  float Red;
  float Green;
  float Blue;
};
inline PointColor ScenePointColor(Extended x, Extended y, Extended z) {
  return {static_cast<float>(x + 0.5L), static_cast<float>(y), static_cast<float>(z)};
}

// A colour as an 8-bit picture stores it: red, green, blue.
using RgbBytes = std::array<std::uint8_t, 3>;

// Points drawn in a colour of their own instead of their coordinates'
// (surfaxo-eval's --mark): Marked[i - 1] for the stored entry i.
struct PointMarks {
  std::vector<bool> Marked;
  RgbBytes Colour{};
  unsigned long long Ulps = 0;  // the tolerance the marks were chosen with
  bool IsMarked(std::int32_t entry) const {
    return entry >= 1 && static_cast<std::size_t>(entry) <= Marked.size() && Marked[entry - 1];
  }
};

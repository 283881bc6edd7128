#pragma once
// Pictures of the scene without a window: the same set-up, projection and
// frame as the window's panel draws, through the same GL calls, drawn in
// memory by SoftwareGLApi. No OpenGL is needed, and a picture's bytes depend
// on the points and the view alone.

#include <cstdint>
#include <functional>
#include <vector>

#include "gl_api.h"
#include "scene_renderer.h"
#include "software_gl_api.h"
#include "surface_sampler.h"
#include "view_state.h"

class ScenePicture {
 public:
  // A width x height frame (each side at least 1) with the panel's first-use
  // steps run on it: set-up, then the projection for its size. Throws
  // std::bad_alloc when the frame does not fit in memory.
  ScenePicture(int width, int height);

  // Draws the points with the view settings and returns the frame as RGB,
  // top row first. The first frame is cleared black, as a new context's is in
  // the window; Render therefore clears a frame before its first picture, so
  // every picture has the dark purple background the window shows from then on.
  // With marks, the marked points take its colour.
  const std::vector<std::uint8_t>& Render(const ViewState& view, const SurfaceSampler& points,
                                          const PointMarks* marks = nullptr);

  // A frame with no points, after the same first frame: the background alone.
  const std::vector<std::uint8_t>& RenderBackground(const ViewState& view);

  int Width() const { return Gl.Width(); }
  int Height() const { return Gl.Height(); }

 private:
  // The frame that draw makes, after the first frame.
  const std::vector<std::uint8_t>& RenderFrame(const std::function<void(GLApi&)>& draw,
                                               const ViewState& view);

  SoftwareGLApi Gl;
  bool WarmedUp = false;
};

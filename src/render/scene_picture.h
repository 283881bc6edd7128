#pragma once
// Pictures of the scene without a window: the same set-up, projection and
// frame as the window's panel draws, into an off-screen context.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl_api.h"
#include "offscreen_gl.h"
#include "scene_renderer.h"
#include "surface_sampler.h"
#include "view_state.h"

class ScenePicture {
 public:
  // Makes the context and runs the panel's first-use steps (set-up, then the
  // projection for width x height). Null, with the reason, when no context
  // can be had.
  // outOfMemory as for OffscreenGL::Create.
  static std::unique_ptr<ScenePicture> Create(int width, int height, std::string& error,
                                              bool* outOfMemory = nullptr);

  // Draws the points with the view settings and returns the frame as RGB,
  // top row first (empty if the context cannot be made current). The first frame of a context is cleared black, as in the
  // window; Render therefore draws a frame before its first picture, so every
  // picture has the dark purple background the window shows from then on.
  // With marks, the marked points take its colour.
  std::vector<std::uint8_t> Render(const ViewState& view, const SurfaceSampler& points,
                                   const PointMarks* marks = nullptr);

  // A frame with no points, after the same first frame: the background as
  // this renderer draws it.
  std::vector<std::uint8_t> RenderBackground(const ViewState& view);

  int Width() const { return Gl->Width(); }
  int Height() const { return Gl->Height(); }

 private:
  // The frame that draw makes, after the first frame of the context.
  std::vector<std::uint8_t> RenderFrame(const std::function<void(GLApi&)>& draw);

  std::unique_ptr<OffscreenGL> Gl;
  bool WarmedUp = false;
};

#include "scene_picture.h"

#include "scene_renderer.h"

ScenePicture::ScenePicture(int width, int height) : Gl(width, height) {
  SceneGLInit(Gl);
  SceneResize(Gl, Gl.Width(), Gl.Height());
}

const std::vector<std::uint8_t>& ScenePicture::Render(const ViewState& view,
                                                      const SurfaceSampler& points,
                                                      const PointMarks* marks) {
  return RenderFrame([&](GLApi& api) { SceneDraw(api, view, points, marks); }, view);
}

const std::vector<std::uint8_t>& ScenePicture::RenderBackground(const ViewState& view) {
  return RenderFrame([&](GLApi& api) { SceneStartFrame(api, view); }, view);
}

const std::vector<std::uint8_t>& ScenePicture::RenderFrame(
    const std::function<void(GLApi&)>& draw, const ViewState& view) {
  // The first frame's only lasting effect is the clear colour it sets, which
  // the next frame is cleared with: its points need not be drawn.
  if (!WarmedUp) {
    SceneStartFrame(Gl, view);
    WarmedUp = true;
  }
  draw(Gl);
  return Gl.Rgb();
}

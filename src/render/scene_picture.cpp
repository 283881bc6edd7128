#include "scene_picture.h"

#include <utility>

#include "opengl_api.h"
#include "scene_renderer.h"

std::unique_ptr<ScenePicture> ScenePicture::Create(int width, int height, std::string& error,
                                                   bool* outOfMemory) {
  auto gl = OffscreenGL::Create(width, height, error, outOfMemory);
  if (!gl) return nullptr;
  std::unique_ptr<ScenePicture> picture(new ScenePicture);
  picture->Gl = std::move(gl);
  OpenGLApi api;
  SceneGLInit(api);
  SceneResize(api, width, height);
  return picture;
}

std::vector<std::uint8_t> ScenePicture::Render(const ViewState& view, const SurfaceSampler& points,
                                               const PointMarks* marks) {
  return RenderFrame([&](GLApi& api) { SceneDraw(api, view, points, marks); });
}

std::vector<std::uint8_t> ScenePicture::RenderBackground(const ViewState& view) {
  return RenderFrame([&](GLApi& api) { SceneStartFrame(api, view); });
}

std::vector<std::uint8_t> ScenePicture::RenderFrame(const std::function<void(GLApi&)>& draw) {
  // Another picture made since may have left its own context current.
  if (!Gl->MakeCurrent()) return {};
  OpenGLApi api;
  if (!WarmedUp) {
    draw(api);
    WarmedUp = true;
  }
  draw(api);
  return Gl->ReadRgbTopDown();
}

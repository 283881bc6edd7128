#include "render_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "png_file.h"
#include "scene_picture.h"
#include "scene_renderer.h"

namespace {

// The output folder: made when missing (its parent must exist), else it must
// be a folder. Nothing but the frame files is ever written into it.
bool PrepareOutDir(const std::string& dir, std::string& error) {
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    error = "cannot write into " + dir + ": it is not a directory";
    return false;
  }
  if (mkdir(dir.c_str(), 0777) != 0) {
    error = "cannot make the directory " + dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// One picture drawn and written; 0, or the exit code after saying why.
int WriteFrame(ScenePicture& picture, const ViewState& view, const SurfaceSampler& points,
               const std::string& path, std::ostream& err) {
  const auto rgb = picture.Render(view, points);
  if (rgb.empty()) {
    err << "surfaxo-eval: the off-screen OpenGL context cannot be made current\n";
    return kRenderNoContext;
  }
  std::string error;
  if (!WritePng(path, picture.Width(), picture.Height(), rgb, error)) {
    err << "surfaxo-eval: " << error << '\n';
    return kRenderCannotWrite;
  }
  return 0;
}

}  // namespace

std::string FramePath(const std::string& dir, long number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04ld.png", number);
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + '/' + name;
}

int RenderPictures(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err) {
  std::string error;
  if (request.frames > 0 && !PrepareOutDir(request.outDir, error)) {
    err << "surfaxo-eval: " << error << '\n';
    return kRenderCannotWrite;
  }
  auto picture = ScenePicture::Create(request.width, request.height, error);
  if (!picture) {
    err << "surfaxo-eval: no off-screen OpenGL context: " << error << '\n';
    return kRenderNoContext;
  }
  if (request.frames == 0) return WriteFrame(*picture, request.view, points, request.file, err);
  // The first frame shows the given view, as the window does before its
  // first tick; every further one is a tick of the animation later.
  ViewState view = request.view;
  for (long number = 1; number <= request.frames; ++number) {
    const int code = WriteFrame(*picture, view, points, FramePath(request.outDir, number), err);
    if (code != 0) return code;
    AdvanceRotation(view);
  }
  return 0;
}

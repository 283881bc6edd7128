#include "render_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <string_view>

#include "drawn_points.h"
#include "file_system.h"
#include "gif_film.h"
#include "html_page.h"
#include "png_file.h"
#include "progress_line.h"
#include "replaced_file.h"
#include "scene_picture.h"
#include "scene_renderer.h"

namespace {

// The folder part of dir's own name, for the check that it can be made.
std::string ParentOf(const std::string& dir) {
  std::string path = dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.find_last_of(FolderSeparators);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The output folder: made when missing (its parent must exist), else it must
// be a folder. Another run making the same folder at the same moment is no
// error: an existing folder is fine however it came to be. Nothing but the
// frame files is ever written into it. made: this call made it.
bool PrepareOutDir(const std::string& dir, bool& made, std::string& error) {
  const int reason = MakeFolder(dir);
  made = reason == 0;
  if (!made && reason != EEXIST) {
    error = "cannot make the directory " + dir + ": " + std::strerror(reason);
    return false;
  }
  int unknown = 0;
  if (KindOfName(dir, unknown) != NameKind::Folder) {
    error = "cannot write into " + dir + ": it is not a directory";
    return false;
  }
  return true;
}

// One picture drawn and written; 0, or the exit code after saying why.
int WriteFrame(ScenePicture& picture, const ViewState& view, const SurfaceSampler& points,
               const PointMarks* marks, const std::string& path, ProgressLine& progress,
               std::ostream& err) {
  const auto& rgb = picture.Render(view, points, marks);
  std::string error;
  if (!WritePng(path, picture.Width(), picture.Height(), rgb, error)) {
    progress.Clear();
    err << "surfaxo-eval: " << error << '\n';
    return ExitCannotWrite;
  }
  return 0;
}

// The film into an open stream, its frames counted on progress.
int FilmInto(ScenePicture& picture, const RenderRequest& request, const SurfaceSampler& points,
             std::FILE* file, ProgressLine& progress, std::ostream& err) {
  const auto cannotWrite = [&](const std::string& why) {
    progress.Clear();
    err << "surfaxo-eval: cannot write " << request.File << ": " << why << '\n';
    return ExitCannotWrite;
  };
  // Every point shows in its own colour in every frame, once each.
  std::vector<RgbBytes> colours;
  for (const DrawnPoint& point : DrawnPoints(points, request.Marks)) colours.push_back(point.Colour);
  // The background as the renderer draws it: a frame with nothing in it.
  const auto& empty = picture.RenderBackground(request.View);
  const RgbBytes background = {empty[0], empty[1], empty[2]};
  std::string error;
  auto film = GifFilm::Start(file, picture.Width(), picture.Height(), colours, background, error);
  if (!film) return cannotWrite(error);
  const long frames = request.Frames > 0 ? request.Frames : FilmFrames;
  ViewState view = request.View;
  for (long number = 1; number <= frames; ++number) {
    progress.Frame(number, frames);
    if (!film->AddFrame(picture.Render(view, points, request.Marks).data(), 3, error))
      return cannotWrite(error);
    AdvanceRotation(view);
  }
  if (!film->Finish(error)) return cannotWrite(error);
  return 0;
}

// path replaced whole by what write puts into the stream (see ReplacedFile).
// write returns 0 or an exit code after saying why; so does this.
template <typename Write>
int WriteReplaced(const std::string& path, std::ostream& err, Write write) {
  ReplacedFile file;
  std::string error;
  if (!file.Open(path, error)) {
    err << "surfaxo-eval: " << error << '\n';
    return ExitCannotWrite;
  }
  const int code = write(file.Stream());
  if (code != 0) return code;  // the temporary file goes with file
  if (!file.Commit(error)) {
    err << "surfaxo-eval: " << error << '\n';
    return ExitCannotWrite;
  }
  return 0;
}

// The page: the browser draws the points, from the text written here.
int WritePageFile(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err) {
  std::ostringstream page;
  WritePage(points, request.Expr, request.Width, request.Height, request.View, page,
            request.Marks);
  const std::string text = page.str();
  return WriteReplaced(request.File, err, [&](std::FILE* file) {
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size()) return 0;
    err << "surfaxo-eval: cannot write " << request.File << ": " << std::strerror(errno) << '\n';
    return ExitCannotWrite;
  });
}

int DrawAndWrite(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err,
                 TerminalKind terminal) {
  const bool oneFile = !request.File.empty();
  if (oneFile && request.Format == PictureFormat::Html) {
    return WritePageFile(request, points, err);
  }
  std::string error;
  bool madeOutDir = false;
  if (!oneFile && !PrepareOutDir(request.OutDir, madeOutDir, error)) {
    err << "surfaxo-eval: " << error << '\n';
    return ExitCannotWrite;
  }
  // A run that fails before its first frame (too little memory, a full disk)
  // takes away the folder it made, which is removed only while it is empty.
  struct EmptyFolderRemoved {
    const std::string* Dir;
    ~EmptyFolderRemoved() {
      if (Dir != nullptr) RemoveEmptyFolder(*Dir);
    }
  } madeFolder{madeOutDir ? &request.OutDir : nullptr};
  // Too large a frame throws std::bad_alloc, which RenderPictures reports.
  auto picture = std::make_unique<ScenePicture>(request.Width, request.Height);
  ProgressLine progress(err, terminal);
  if (oneFile && request.Format == PictureFormat::Gif) {
    return WriteReplaced(request.File, err, [&](std::FILE* file) {
      return FilmInto(*picture, request, points, file, progress, err);
    });
  }
  if (oneFile)
    return WriteFrame(*picture, request.View, points, request.Marks, request.File, progress, err);
  // The first frame shows the given view, as the window does before its
  // first tick; every further one is a tick of the animation later.
  ViewState view = request.View;
  for (long number = 1; number <= request.Frames; ++number) {
    progress.Frame(number, request.Frames);
    const int code =
        WriteFrame(*picture, view, points, request.Marks, FramePath(request.OutDir, number),
                   progress, err);
    if (code != 0) return code;
    AdvanceRotation(view);
  }
  return 0;
}

}  // namespace

int WriteFilm(ScenePicture& picture, const RenderRequest& request, const SurfaceSampler& points,
              std::FILE* file, std::ostream& err) {
  ProgressLine silent(err, TerminalKind::None);
  return FilmInto(picture, request, points, file, silent, err);
}

std::string FramePath(const std::string& dir, long number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04ld.png", number);
  if (dir.empty() || std::string_view(FolderSeparators).find(dir.back()) != std::string_view::npos) {
    return NativePath(dir + name);
  }
  return NativePath(dir + '/' + name);
}

bool CheckPictureOutputs(const RenderRequest& request, std::string& error) {
  if (!request.File.empty()) return ReplacedFile::Check(request.File, error);
  const std::string& dir = request.OutDir;
  if (const std::string why = NameRefusal(dir); !why.empty()) {
    error = "cannot write into " + dir + ": " + why;
    return false;
  }
  int reason = 0;
  const NameKind kind = KindOfName(dir, reason);
  if (kind == NameKind::Missing) reason = MayCreateIn(ParentOf(dir));
  if (reason != 0) {
    error = "cannot make the directory " + dir + ": " + std::strerror(reason);
    return false;
  }
  if (kind == NameKind::Missing) return true;
  if (kind != NameKind::Folder) {
    error = "cannot write into " + dir + ": it is not a directory";
    return false;
  }
  // Frames of an earlier run are replaced like any file.
  for (long number = 1; number <= request.Frames; ++number) {
    if (!ReplacedFile::Check(FramePath(dir, number), error)) return false;
  }
  return true;
}

int RenderPictures(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err,
                   TerminalKind terminal) {
  try {
    return DrawAndWrite(request, points, err, terminal);
  } catch (const std::bad_alloc&) {
    err << "surfaxo-eval: not enough memory for a " << request.Width << 'x' << request.Height
        << " picture\n";
    return ExitNoMemory;
  }
}

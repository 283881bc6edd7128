#pragma once
// surfaxo-eval --render: pictures of the stored points, drawn by the scene
// code in memory and written as PNG files or one GIF film, or the points as
// an interactive page that a browser draws.

#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

#include "exit_codes.h"
#include "progress_line.h"
#include "surface_sampler.h"
#include "view_state.h"

class ScenePicture;
struct PointMarks;

// What --render FILE writes.
enum class PictureFormat {
  Png,   // the frame the window would show
  Gif,   // the spin as a looping film
  Html,  // a page that the browser draws
};

// The format a FILE asks for by its extension, in any case: .gif, .html or
// .htm; any other name (none, or "plot.gif.png") is a PNG picture.
inline PictureFormat FormatOf(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return PictureFormat::Png;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // whatever the locale
  }
  if (extension == "gif") return PictureFormat::Gif;
  if (extension == "html" || extension == "htm") return PictureFormat::Html;
  return PictureFormat::Png;
}

struct RenderRequest {
  std::string File;    // one output file, in Format; empty with OutDir
  std::string OutDir;  // with Frames and no File: DIR/frame-0001.png ...
  long Frames = 0;     // frames of the spin, each one step further: the
                       // pictures in OutDir, or a film's (0: FilmFrames)
  int Width = PanelWidth;  // the window's panel
  int Height = PanelHeight;
  ViewState View;      // the first picture's view settings
  PictureFormat Format = PictureFormat::Png;  // of File
  std::string Expr;    // the plotted expression, a page's title
  // Points drawn in a colour of their own (--mark); null: none.
  const PointMarks* Marks = nullptr;
};

// Draws and writes the pictures, the film or the page; on failure says why on
// err and returns its exit code: ExitCannotWrite or ExitNoMemory. Each file
// is complete or absent: a file that cannot be written leaves nothing under
// its name. With frames, the pictures before a failed one stay (each
// complete) and the rest are not made; on a terminal (what err is) the
// run shows how far it is.
int RenderPictures(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err,
                   TerminalKind terminal = TerminalKind::None);

// Every check of the request's output paths that needs no picture: a file
// that could be replaced, or a folder that exists or can be made, with no
// frame name in it that could not be replaced. False with the reason.
bool CheckPictureOutputs(const RenderRequest& request, std::string& error);

// Frames in a film when none are asked for: one turn of Animar's ticks from
// the given view, without the tick that shows the first picture again.
inline constexpr long FilmFrames = 36;

// The spin as one looping GIF film drawn by picture and written to file
// (which stays open and the caller's): request.Frames frames (FilmFrames
// for 0), the first the given view, each further one a tick of the animation
// later. On failure says why on err (naming request.File) and returns its
// exit code; the file then holds an unfinished film, for the caller to discard.
int WriteFilm(ScenePicture& picture, const RenderRequest& request, const SurfaceSampler& points,
              std::FILE* file, std::ostream& err);

// The name of frame number (from 1) inside dir.
std::string FramePath(const std::string& dir, long number);

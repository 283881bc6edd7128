#pragma once
// surfaxo-eval --render: pictures of the stored points, drawn by the scene
// code into an off-screen context and written as PNG files.

#include <cstdio>
#include <iosfwd>
#include <string>

#include "surface_sampler.h"
#include "view_state.h"

struct RenderRequest {
  std::string file;    // one picture to this path, when frames is 0
  std::string outDir;  // with frames: DIR/frame-0001.png ...
  long frames = 0;     // pictures of the animation, each one step further
  int width = 289;     // the window's panel
  int height = 225;
  ViewState view;      // the first picture's view settings
};

// Exit codes of RenderPictures (besides 0), as surfaxo-eval reports them.
inline constexpr int kRenderCannotWrite = 2;  // an output file or folder
inline constexpr int kRenderNoContext = 5;    // no off-screen OpenGL
inline constexpr int kRenderNoMemory = 6;     // not enough memory for the picture

// Draws and writes the pictures; on failure says why on err and returns its
// exit code. Each file is complete or absent: a picture that cannot be
// written leaves nothing under its name. With frames, the pictures before a
// failed one stay (each complete) and the rest are not made; showProgress
// (err is a terminal) shows how far the run is.
int RenderPictures(const RenderRequest& request, const SurfaceSampler& points, std::ostream& err,
                   bool showProgress = false);

// Every check of the request's output paths that needs no picture: a file
// that could be replaced, or a folder that exists or can be made, with no
// frame name in it that could not be replaced. False with the reason.
bool CheckPictureOutputs(const RenderRequest& request, std::string& error);

// Frames in a film when none are asked for: one turn of Animar's ticks from
// the given view, without the tick that shows the first picture again.
inline constexpr long kFilmFrames = 36;

// The spin as one looping GIF film written to file (which stays open and the
// caller's): request.frames frames (kFilmFrames for 0) of request.width x
// request.height, the first the given view, each further one a tick of the
// animation later. On failure says why on err and returns its exit code;
// the file then holds an unfinished film, for the caller to discard.
int WriteFilm(const RenderRequest& request, const SurfaceSampler& points, std::FILE* file,
              std::ostream& err);

// The name of frame number (from 1) inside dir.
std::string FramePath(const std::string& dir, long number);

// --render in a build without pictures (SURFAXO_TEXT_ONLY: the arm64 and
// WebAssembly builds of the engine and the text modes): refused with the
// exit code of a missing off-screen OpenGL, the code a script already
// handles for a machine that cannot draw.

#include <ostream>

#include "render_command.h"

// Nothing will be written, so no path is wrong.
bool CheckPictureOutputs(const RenderRequest&, std::string&) { return true; }

int RenderPictures(const RenderRequest&, const SurfaceSampler&, std::ostream& err, bool) {
  err << "surfaxo-eval: this build writes no pictures or pages (built for text output only)\n";
  return ExitNoContext;
}

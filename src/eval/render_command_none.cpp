// surfaxo-eval without pictures: the i386 Linux build of the engine, which
// runs under qemu-i386 with no OpenGL, PNG or GIF library for its
// architecture (scripts/windows.sh, tests/i386), and the text-only builds
// for arm64 and WebAssembly (SURFAXO_TEXT_ONLY, scripts/ports.sh). Their
// text modes are the program's own; --render says it cannot draw, as with
// no OpenGL.
#include <ostream>

#include "render_command.h"

int RenderPictures(const RenderRequest&, const SurfaceSampler&, std::ostream& err, TerminalKind) {
  err << "surfaxo-eval: no off-screen OpenGL context: this build draws no pictures\n";
  return ExitNoContext;
}

bool CheckPictureOutputs(const RenderRequest&, std::string&) { return true; }

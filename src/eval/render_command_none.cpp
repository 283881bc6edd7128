// surfaxo-eval without pictures: the i386 Linux build of the engine, which
// runs under qemu-i386 with no PNG or GIF library for its architecture
// (scripts/windows.sh, tests/i386), and a text-only build given no picture
// libraries (SURFAXO_TEXT_ONLY without SURFAXO_PICTURE_DEPS). Their text
// modes are the program's own; --render says it cannot draw.
#include <ostream>

#include "render_command.h"

int RenderPictures(const RenderRequest&, const SurfaceSampler&, std::ostream& err, TerminalKind) {
  err << "surfaxo-eval: this build draws no pictures (it has no PNG or GIF library)\n";
  return ExitNoPictures;
}

bool CheckPictureOutputs(const RenderRequest&, std::string&) { return true; }

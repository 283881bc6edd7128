#include "program.h"

int StartProgram(int& argc, char** argv) {
  // The page's events reach these objects once main has returned, so they
  // are never destroyed: the program ends with the page (a program built
  // for the page runs no exit-time destructors). Leaving main by an
  // exception instead, with the objects on its stack, would unwind through
  // the program's frames, a millisecond of the start-up, and WebAssembly's
  // own exceptions would run their destructors on the way.
  static TProgram program(argc, argv);
  // The page's Run has no loop to run: it returns at once.
  return program.application.Run();
}

// Project1: the program's entry point.

#include "fpu_control.h"
#include "program.h"

int main(int argc, char* argv[]) {
  // Before anything else runs: every x87 exception masked, full precision,
  // round to nearest.
  LoadStartupControlWord();
  return StartProgram(argc, argv);
}

#include "program.h"

int StartProgram(int& argc, char** argv) {
  TProgram program(argc, argv);
  return program.application.Run();
}

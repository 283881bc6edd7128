#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "eval_cli.h"
#include "fpu_control.h"
#include "program_start.h"

// What escapes the command: memory that could not be had (exit 6), or an
// internal check of the parser (exit 4). Output already made is kept.
int main(int argc, char** argv) {
  LoadStartupControlWord();
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args = StartProgram(argc, argv);
    return RunEval(args, std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "surfaxo-eval: not enough memory\n";
    return ExitNoMemory;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "surfaxo-eval: " << e.what() << '\n';
    return ExitInternal;
  }
}

#include <signal.h>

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
#ifdef SIGXFSZ
  // A write beyond the file-size limit (ulimit -f) then fails with EFBIG
  // like a full disk: reported as exit 2, the temporary file removed,
  // instead of the signal ending the program in the middle.
  signal(SIGXFSZ, SIG_IGN);
#endif
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args = StartProgram(argc, argv);
    const StreamFacts facts{ErrTerminal(), InputIsOutput()};
    return RunEval(args, std::cin, std::cout, std::cerr, facts);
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

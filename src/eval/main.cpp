#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "eval_cli.h"
#include "fpu_control.h"

namespace {

// Standard input is the regular file that standard output writes to, as in
// surfaxo-eval < f >> f. Terminals, pipes and devices such as /dev/null may
// well be both.
bool InputIsOutput() {
  struct stat input, output;
  return fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
         S_ISREG(output.st_mode) && input.st_dev == output.st_dev &&
         input.st_ino == output.st_ino;
}

}  // namespace

// What escapes the command: memory that could not be had (exit 6), or an
// internal check of the parser (exit 4). Output already made is kept.
int main(int argc, char** argv) {
  LoadStartupControlWord();
  // A write beyond the file-size limit (ulimit -f) then fails with EFBIG
  // like a full disk: reported as exit 2, the temporary file removed,
  // instead of the signal ending the program in the middle.
  signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const StreamFacts facts{isatty(STDERR_FILENO) == 1, InputIsOutput()};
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

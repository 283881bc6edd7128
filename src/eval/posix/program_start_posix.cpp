// The start of surfaxo-eval on Linux and other POSIX systems.
#include "program_start.h"

#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> StartProgram(int argc, char** argv) {
  // With argc 1 both ends meet and the list is empty.
  return std::vector<std::string>(argv + 1, argv + argc);
}

TerminalKind ErrTerminal() {
  return isatty(STDERR_FILENO) == 1 ? TerminalKind::Escapes : TerminalKind::None;
}

SameFile InputIsOutput() {
  struct stat input, output;
  // Device and inode together identify a file; a failed fstat gives No before its unfilled struct
  // is read.
  const bool same = fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
                    S_ISREG(output.st_mode) && input.st_dev == output.st_dev &&
                    input.st_ino == output.st_ino;
  return same ? SameFile::Yes : SameFile::No;
}

#pragma once
// What main does first so that surfaxo-eval behaves alike on every system.

#include <string>
#include <vector>

#include "eval_cli.h"
#include "progress_line.h"

// The arguments after the program's name, as UTF-8. On Windows they come
// from the wide-character command line, so that any file name arrives whole
// (not only the ANSI code page's); standard input and output are made binary
// (the same bytes as on Linux, "\n" not "\r\n"); a console is asked to
// understand the escape sequences the progress line uses, and standard
// output and error that are a console get their text as UTF-16 through the
// console's own call, files and pipes the UTF-8 bytes (StandardOutput);
// standard input that is a console is read as UTF-16 too (ConsoleInput).
std::vector<std::string> StartProgram(int argc, char** argv);

// Standard error as a terminal (on Windows: a console), where a run of
// frames shows how far it is.
TerminalKind ErrTerminal();

// Standard input is the regular file that standard output writes to, as in
// surfaxo-eval < f >> f. Terminals, pipes and devices such as /dev/null (NUL)
// may well be both.
SameFile InputIsOutput();

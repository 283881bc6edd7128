#pragma once
// surfaxo-eval: the command-line companion over the core. The run of the
// whole command lives here, apart from main, so that tests can drive it with
// string streams; the options are read by eval_options, the expressions
// evaluated by expression_evaluator.

#include <iosfwd>
#include <string>
#include <vector>

#include "eval_options.h"
#include "exit_codes.h"
#include "expression_evaluator.h"

// What --version prints after the program's name.
extern const char* const EvalVersion;

// Whether two open files are one.
enum class SameFile {
  No,
  Yes,
  CannotTell,  // the system would not say (then reading goes nowhere)
};

// What main knows of the standard streams beyond what a stream object tells.
struct StreamFacts {
  // Standard error as a terminal, where a run of frames shows how far it is.
  TerminalKind ErrTerminal = TerminalKind::None;
  // Standard input is the regular file standard output writes to (< f >> f):
  // reading it would evaluate its own output for ever.
  SameFile InputIsOutput = SameFile::No;
};

// Runs the whole command and returns its exit code.
int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const StreamFacts& facts = {});

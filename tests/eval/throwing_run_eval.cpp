// Stands in for the command behind surfaxo-eval's main, so that a test can
// see what main makes of what escapes it: the parser's internal check
// (std::logic_error) and a failed allocation.

#include <new>
#include <ostream>
#include <stdexcept>

#include "eval_cli.h"

int RunEval(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream&,
            const StreamFacts&) {
  out << "partial output\n";
  if (!args.empty() && args[0] == "memory") throw std::bad_alloc();
  throw std::logic_error("Bad token state");
}

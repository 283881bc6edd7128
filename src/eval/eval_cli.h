#pragma once
// surfaxo-eval: the command-line companion over the core. The option parsing
// and the output live here, apart from main, so that tests can drive them with
// string streams.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "extended.h"
#include "render_command.h"

// Exit codes.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;    // an expression failed (or the plot's trial did)
inline constexpr int ExitUsage = 2;     // the command line is wrong
inline constexpr int ExitCannotWrite = RenderCannotWrite;  // --render: an output, also 2
inline constexpr int ExitOverflow = 3;  // --grid, --render: a value does not fit a Real48
inline constexpr int ExitInternal = 4;  // an internal check of the parser fired
inline constexpr int ExitNoContext = RenderNoContext;  // --render: no off-screen OpenGL
inline constexpr int ExitNoMemory = RenderNoMemory;    // not enough memory

// What --version prints after the program's name.
extern const char* const EvalVersion;

enum class PointFormat { Csv, Ply };

struct EvalOptions {
  Extended x = 0;  // --x V
  Extended y = 0;  // --y V
  bool json = false;
  bool grid = false;  // --grid EXPR: a sampling pass, printed as CSV or PLY
  std::string gridExpr;
  PointFormat format = PointFormat::Csv;  // --format csv|ply, with --grid only
  long repeat = 1;  // --repeat N, with --grid only
  // --render [FILE] EXPR: pictures of a sampling pass. The request's view,
  // size, frames and folder come from --angle, --axis, --distance, --size,
  // --frames and --out, which go with --render only.
  bool render = false;
  RenderRequest picture;
  bool help = false;     // -h, --help
  bool version = false;  // --version
  std::vector<std::string> exprs;  // none: read standard input, one per line
};

// Fills options from the arguments (without the program name). On a usage
// error returns false with the reason in error.
bool ParseEvalOptions(const std::vector<std::string>& args, EvalOptions& options,
                      std::string& error);

// What main knows of the standard streams beyond what a stream object tells.
struct StreamFacts {
  bool errIsTerminal = false;  // a run of frames shows how far it is there
  // Standard input is the regular file standard output writes to (< f >> f):
  // reading it would evaluate its own output for ever.
  bool inputIsOutput = false;
};

// Runs the whole command and returns its exit code.
int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const StreamFacts& facts = {});

// Whether text is well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// The text as a JSON string, quotes included. Well-formed UTF-8 stays as
// it is; each byte that is not part of a well-formed UTF-8 character
// becomes \ufffd (the replacement character), so the result is always valid
// JSON; --json then gives the exact bytes as well, in hexadecimal digits
// ("expr_hex"). Control characters and DEL are escaped.
std::string JsonString(std::string_view text);

// What the usage error's second line says.
extern const char* const TryHelp;

extern const char* const EvalUsage;

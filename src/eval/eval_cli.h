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

// Runs the whole command and returns its exit code. showProgress: err is a
// terminal, where a run of frames shows how far it is.
int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool showProgress = false);

// The text as a JSON string, quotes included. Every byte of 0x80 and above
// becomes \u00XX, the code point of the same number, so that any bytes (UTF-8
// or not) give valid JSON from which the exact bytes can be read back.
std::string JsonString(std::string_view text);

extern const char* const EvalUsage;

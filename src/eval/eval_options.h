#pragma once
// surfaxo-eval's command line: the options read into EvalOptions, and the
// help text that describes them.

#include <string>
#include <vector>

#include "extended.h"
#include "render_command.h"
#include "sample_grid.h"

enum class PointFormat { Csv, Ply };

struct EvalOptions {
  Extended X = 0;  // --x V
  Extended Y = 0;  // --y V
  bool Json = false;
  bool Grid = false;  // --grid EXPR: a sampling pass, printed as CSV or PLY
  std::string GridExpr;
  PointFormat Format = PointFormat::Csv;  // --format csv|ply, with --grid only
  long Repeat = 1;  // --repeat N, with --grid only
  // --render [FILE] EXPR: pictures of a sampling pass. The request's view,
  // size, frames and folder come from --angle, --axis, --distance, --size,
  // --frames and --out, which go with --render only.
  bool Render = false;
  RenderRequest Picture;
  // --true: each value beside its true value (plain, --json and --grid).
  bool True = false;
  // --mark N, with --render: points more than N ulps from their true value
  // are drawn in a colour of their own.
  bool Mark = false;
  unsigned long long MarkUlps = 0;
  // --region X0,X1,Y0,Y1 and --points N, with --grid and --render: the grid
  // sampled instead of the window's (Sampled.Custom says one was given).
  bool CustomGrid = false;
  SampleGrid Sampled;
  bool Help = false;     // -h, --help
  bool Version = false;  // --version
  std::vector<std::string> Exprs;  // none: read standard input, one per line
};

// Fills options from the arguments (without the program name). On a usage
// error returns false with the reason in error.
bool ParseEvalOptions(const std::vector<std::string>& args, EvalOptions& options,
                      std::string& error);

// What the usage error's second line says.
extern const char* const TryHelp;

extern const std::string EvalUsage;

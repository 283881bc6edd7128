#pragma once
// surfaxo-eval's work on one expression: its value (as a line for people or
// a JSON object), or the plot's sampling pass printed as points or drawn as
// pictures. Holds the parser and the point store from one expression to the
// next.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extended.h"
#include "funcion_parser.h"
#include "plot_command.h"
#include "render_command.h"
#include "sample_grid.h"
#include "surface_sampler.h"

enum class PointFormat;
struct PointTruth;

class ExpressionEvaluator {
 public:
  ExpressionEvaluator();

  // --true: Evaluate and Grid give each value's true value beside it.
  bool ShowTrue = false;
  // --mark N: Render draws the points more than MarkUlps ulps off marked.
  bool Mark = false;
  unsigned long long MarkUlps = 0;
  // --region and --points: the grid Grid and Render sample instead of the
  // window's (null: the window's).
  const SampleGrid* CustomGrid = nullptr;
  // The most bits the balls of the last Grid or Render needed.
  long LargestPrecision = 0;

  // Evaluates expr at (x, y) and writes its line, as JSON with json; returns
  // false when it failed. tooLong: expr is the start of a longer line, which
  // fails as too long for the parser.
  bool Evaluate(Extended x, Extended y, bool json, const std::string& expr, bool tooLong,
                std::ostream& out);

  // The plot's sampling pass over expr (repeat times), printed in format.
  // A failed trial prints nothing; an overflow prints the points stored
  // before it (none at the trial: the format's bare header). Returns the
  // exit code.
  int Grid(const std::string& expr, long repeat, PointFormat format, std::ostream& out,
           std::ostream& err);

  // The plot's sampling pass over picture.Expr, drawn as picture asks.
  // Returns the exit code.
  int Render(const RenderRequest& picture, std::ostream& err, TerminalKind terminal);

 private:
  PlotOutcome Sample(const std::string& expr, long repeat, std::ostream& err);
  void WriteJson(const std::string& expr, const PointTruth* truth, std::ostream& out) const;
  // The truth of every stored point, in the store's order.
  std::vector<PointTruth> StoredTruths(const std::string& expr);

  TFuncionParser Parser;
  std::unique_ptr<SurfaceSampler> Sampler;  // the point store is large
};

// The text as a JSON string, quotes included. Well-formed UTF-8 stays as
// it is; each byte that is not part of a well-formed UTF-8 character
// becomes \ufffd (the replacement character), so the result is always valid
// JSON; --json then gives the exact bytes as well, in hexadecimal digits
// ("expr_hex"). Control characters and DEL are escaped.
std::string JsonString(std::string_view text);

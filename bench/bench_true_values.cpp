// What true values cost: surfaxo-eval's --grid against --grid --true over the
// window's grid, side by side in one run, per point, for the seven samples
// (the goal: at most 100 times), then the same for the expressions whose
// rounding the true values are for. Beside the times: the share of points
// whose 80-bit value is not the correctly rounded true value (what --mark 0
// marks) and the most bits the balls needed.
//
// Run: bench_true_values [PASSES]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "eval_options.h"
#include "expression_evaluator.h"

namespace {

constexpr int PointsPerPass = 91 * 91;

constexpr const char* Samples[] = {
    "(X*X+Y*Y)-3",       "Sin(X*X+Y*Y)",  "Cos(X*X+Y*Y)", "Sin(X*X)+Cos(Y*Y)",
    "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)", "Sin(X*3)",
};
// Cancellations, an absorption, an exact zero the balls cannot prove, and a
// pole.
constexpr const char* Cancellations[] = {
    "(1 - Cos(X*Y))/Sqr(X*Y)", "(X + 1E20) - 1E20", "Sqr(Sin(X)) + Sqr(Cos(X)) - 1",
    "1/(1-X) - 2/(1-X*X)",     "Sqrt(X*X + 1) - Abs(X)", "(Exp(X*1E-10) - 1)/(X*1E-10)",
};

// The best of passes runs of one --grid, in ns per point, and its output.
double BestNsPerPoint(ExpressionEvaluator& evaluator, const char* expr, int passes,
                      std::string& output) {
  double best = 0;
  for (int pass = 0; pass < passes; ++pass) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    evaluator.Grid(expr, 1, PointFormat::Csv, out, err);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double ns = took.count() / PointsPerPass;
    if (pass == 0 || ns < best) best = ns;
    output = out.str();
  }
  return best;
}

// The share of rows whose last column (ulps) is neither empty nor 0: the
// points --mark 0 marks, but for those where the guards disagree.
double MarkedShare(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  int rows = 0, marked = 0;
  while (std::getline(in, line)) {
    ++rows;
    const std::string ulps = line.substr(line.rfind(',') + 1);
    if (!ulps.empty() && ulps != "0") ++marked;
  }
  return rows > 0 ? 100.0 * marked / rows : 0;
}

// The cancellations fail at the origin, where the window's plot tries them:
// they are sampled over the same square as a grid of their own, which tries
// its first point.
const SampleGrid WindowSquare{};

void Table(const char* title, const char* const* exprs, std::size_t count, int passes,
           const SampleGrid* grid = nullptr) {
  std::printf("%s\n%-32s %10s %10s %7s %8s %6s\n", title, "expression", "grid ns", "true ns",
              "ratio", "off %", "bits");
  for (std::size_t i = 0; i < count; ++i) {
    ExpressionEvaluator plain, truth;
    truth.ShowTrue = true;
    plain.CustomGrid = truth.CustomGrid = grid;
    std::string csv;
    const double a = BestNsPerPoint(plain, exprs[i], passes, csv);
    const double b = BestNsPerPoint(truth, exprs[i], passes, csv);
    std::printf("%-32s %10.1f %10.1f %7.1f %8.2f %6ld\n", exprs[i], a, b, b / a, MarkedShare(csv),
                truth.LargestPrecision);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 5;
  Table("The samples (goal: ratio at most 100)", Samples, std::size(Samples), passes);
  Table("\nCancellations (91 x 91 over the same square, tried at its corner)", Cancellations,
        std::size(Cancellations), 1, &WindowSquare);
  return 0;
}

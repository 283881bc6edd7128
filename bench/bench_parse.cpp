// The cost of one plot: 8281 times Parse of the sample expressions, against
// (ii) muparser set anew at every point, (iii) muparser set once, and (iv) the
// same expression written by hand in long double, the floor.
//
// Run: bench_parse [--benchmark_filter=...] [--benchmark_repetitions=N]; after
// Google Benchmark's own output a summary table puts our time per point
// against each of the others.

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "surface_sampler.h"

namespace {

constexpr int PointsPerPass = 91 * 91;

using HandWritten = long double (*)(long double x, long double y);

struct Sample {
  const char* text;      // as the user types it
  const char* muparser;  // muparser's built-in names are lower case
  HandWritten hand;
};

const Sample Samples[] = {
    {"(X*X+Y*Y)-3", "(X*X+Y*Y)-3", [](long double x, long double y) { return (x * x + y * y) - 3; }},
    {"Sin(X*X+Y*Y)", "sin(X*X+Y*Y)", [](long double x, long double y) { return sinl(x * x + y * y); }},
    {"Cos(X*X+Y*Y)", "cos(X*X+Y*Y)", [](long double x, long double y) { return cosl(x * x + y * y); }},
    {"Sin(X*X)+Cos(Y*Y)", "sin(X*X)+cos(Y*Y)",
     [](long double x, long double y) { return sinl(x * x) + cosl(y * y); }},
    {"cos(X*X)*Sin(Y*Y)", "cos(X*X)*sin(Y*Y)",
     [](long double x, long double y) { return cosl(x * x) * sinl(y * y); }},
    {"Atan(X*X+Y*Y)", "atan(X*X+Y*Y)", [](long double x, long double y) { return atanl(x * x + y * y); }},
    {"Sin(X*3)", "sin(X*3)", [](long double x, long double y) { (void)y; return sinl(x * 3); }},
    {"Exp(0-X*X-Y*Y)*3", "exp(0-X*X-Y*Y)*3",
     [](long double x, long double y) { return expl(0 - x * x - y * y) * 3; }},
};
constexpr int SampleCount = sizeof Samples / sizeof Samples[0];

// The grid the sampler walks, as the coordinates it hands to the parser.
struct Grid {
  std::vector<long double> x, y;
  std::vector<double> xd, yd;
};

const Grid& TheGrid() {
  static const Grid grid = [] {
    Grid g;
    auto parser = std::make_unique<TFuncionParser>();
    auto sampler = std::make_unique<SurfaceSampler>(*parser);
    parser->Funcion = Samples[0].text;  // any text: only X and Y are kept
    sampler->ComputePoints();
    for (int i = 1; i < sampler->PointCount; ++i) {
      // The grid's values are Real48 values: exact in double, and so in
      // long double, whichever Extended the engine computes in.
      g.xd.push_back(static_cast<double>(sampler->PointX[i].ToExtended()));
      g.yd.push_back(static_cast<double>(sampler->PointY[i].ToExtended()));
      g.x.push_back(g.xd.back());
      g.y.push_back(g.yd.back());
    }
    return g;
  }();
  return grid;
}

void SetPointCounter(benchmark::State& state) {
  state.counters["ns_per_point"] = benchmark::Counter(
      PointsPerPass, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// (i) Ours: the whole pass, one Parse per point, X and Y through the event.
void Ours(benchmark::State& state, int sample) {
  auto parser = std::make_unique<TFuncionParser>();
  auto sampler = std::make_unique<SurfaceSampler>(*parser);
  parser->Funcion = Samples[sample].text;
  for (auto _ : state) {
    sampler->ComputePoints();
    benchmark::DoNotOptimize(sampler->PointZ.data());
  }
  SetPointCounter(state);
}

// (ii) muparser, the expression set anew at every point: a parse per point.
void MuparserReparse(benchmark::State& state, int sample) {
  const Grid& grid = TheGrid();
  mu::Parser parser;
  double x = 0, y = 0;
  parser.DefineVar("X", &x);
  parser.DefineVar("Y", &y);
  const std::string text = Samples[sample].muparser;
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < PointsPerPass; ++i) {
      x = grid.xd[i];
      y = grid.yd[i];
      parser.SetExpr(text);
      sum += parser.Eval();
    }
    benchmark::DoNotOptimize(sum);
  }
  SetPointCounter(state);
}

// (iii) muparser set once, evaluated at every point from its bytecode.
void MuparserOnce(benchmark::State& state, int sample) {
  const Grid& grid = TheGrid();
  mu::Parser parser;
  double x = 0, y = 0;
  parser.DefineVar("X", &x);
  parser.DefineVar("Y", &y);
  parser.SetExpr(Samples[sample].muparser);
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < PointsPerPass; ++i) {
      x = grid.xd[i];
      y = grid.yd[i];
      sum += parser.Eval();
    }
    benchmark::DoNotOptimize(sum);
  }
  SetPointCounter(state);
}

// (iv) The floor: the expression compiled by hand, in long double.
void HandWrittenFloor(benchmark::State& state, int sample) {
  const Grid& grid = TheGrid();
  const HandWritten f = Samples[sample].hand;
  long double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < PointsPerPass; ++i) sum += f(grid.x[i], grid.y[i]);
    benchmark::DoNotOptimize(sum);
  }
  SetPointCounter(state);
}

enum Kind { kindOurs, kindReparse, kindOnce, kindFloor, kindCount };
constexpr const char* KindNames[kindCount] = {"ours", "muparser_reparse", "muparser_once",
                                            "hand_floor"};

// Keeps the CPU time per point of every run for the summary table: the best
// of the repetitions, since the machine is shared and others' load only ever
// adds time.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double ns =
          run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations) / PointsPerPass;
      const auto [it, added] = nsPerPoint.emplace(run.benchmark_name(), ns);
      if (!added && ns < it->second) it->second = ns;
    }
  }
  std::map<std::string, double> nsPerPoint;
};

std::string Name(Kind kind, int sample) {
  return std::string(KindNames[kind]) + "/" + Samples[sample].text;
}

void PrintSummary(const SummaryReporter& reporter) {
  std::printf(
      "\nCPU ns per point, best of the repetitions; targets: ours >= 25x faster than "
      "muparser_reparse, <= 100 ns above hand_floor\n");
  std::printf("%-19s %8s %11s %8s %9s %8s %8s %9s  %s\n", "sample", "ours", "mu_reparse",
              "speedup", "mu_once", "ratio", "floor", "above", "targets");
  auto get = [&](Kind kind, int sample) {
    const auto it = reporter.nsPerPoint.find(Name(kind, sample));
    return it == reporter.nsPerPoint.end() ? -1.0 : it->second;
  };
  // A kind left out by --benchmark_filter shows as "-", and its target as "?".
  auto cell = [](bool present, double value, const char* format) {
    char text[32] = "-";
    if (present) std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  for (int s = 0; s < SampleCount; ++s) {
    const double ours = get(kindOurs, s), reparse = get(kindReparse, s), once = get(kindOnce, s),
                 floor = get(kindFloor, s);
    if (ours < 0) continue;
    const bool haveReparse = reparse >= 0, haveOnce = once >= 0, haveFloor = floor >= 0;
    const char* verdict = "?";
    if (haveReparse && haveFloor) {
      verdict = reparse / ours >= 25 && ours - floor <= 100 ? "met" : "MISSED";
    }
    std::printf("%-19s %8.1f %11s %8s %9s %8s %8s %9s  %s\n", Samples[s].text, ours,
                cell(haveReparse, reparse, "%.1f").c_str(),
                cell(haveReparse, reparse / ours, "%.1fx").c_str(),
                cell(haveOnce, once, "%.1f").c_str(), cell(haveOnce, ours / once, "%.2fx").c_str(),
                cell(haveFloor, floor, "%.1f").c_str(),
                cell(haveFloor, ours - floor, "%.1f").c_str(), verdict);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int s = 0; s < SampleCount; ++s) {
    benchmark::RegisterBenchmark(Name(kindOurs, s).c_str(), Ours, s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name(kindReparse, s).c_str(), MuparserReparse, s)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name(kindOnce, s).c_str(), MuparserOnce, s)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name(kindFloor, s).c_str(), HandWrittenFloor, s)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}

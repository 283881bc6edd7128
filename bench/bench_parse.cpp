// The cost of one plot: the sampling pass over the sample expressions (one
// Parse that records, 8280 replays), against (ii) muparser set anew at every
// point, (iii) muparser set once, (iv) the same expression written by hand in
// long double with the C library's functions, and (v) the floor: the same
// pass written by hand over Extended with the engine's own functions, each Z
// narrowed to Real48 and stored with its X and Y, as the pass stores them.
// Beside them, the pass's first point, which parses and records, against a
// plain Parse at the same point.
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

#include "exact_math.h"
#include "fpu_control.h"
#include "funcion_parser.h"
#include "surface_sampler.h"

namespace {

constexpr int PointsPerPass = 91 * 91;

using HandWritten = long double (*)(long double x, long double y);
using Floor = Extended (*)(Extended x, Extended y);

// The long sample: Sin(X*Y)+X*X-Y, 2000 times, joined by "+": 29,999
// characters.
constexpr int LongRepeats = 2000;
std::string Repeated(const char* term) {
  std::string text = term;
  for (int i = 1; i < LongRepeats; ++i) (text += '+') += term;
  return text;
}
const std::string LongText = Repeated("Sin(X*Y)+X*X-Y");

struct Sample {
  const char* text;      // as the user types it
  const char* muparser;  // muparser's built-in names are lower case
  HandWritten hand;
  Floor floor;
  bool muparser_runs;    // muparser refuses the long text
};

// The floors follow the text's order of operations (left to right, as the
// grammar groups them), so that they compute exactly what the parser does.
const Sample Samples[] = {
    {"(X*X+Y*Y)-3", "(X*X+Y*Y)-3", [](long double x, long double y) { return (x * x + y * y) - 3; },
     [](Extended x, Extended y) { return (x * x + y * y) - 3; }, true},
    {"Sin(X*X+Y*Y)", "sin(X*X+Y*Y)", [](long double x, long double y) { return sinl(x * x + y * y); },
     [](Extended x, Extended y) { return Sine(x * x + y * y); }, true},
    {"Cos(X*X+Y*Y)", "cos(X*X+Y*Y)", [](long double x, long double y) { return cosl(x * x + y * y); },
     [](Extended x, Extended y) { return Cosine(x * x + y * y); }, true},
    {"Sin(X*X)+Cos(Y*Y)", "sin(X*X)+cos(Y*Y)",
     [](long double x, long double y) { return sinl(x * x) + cosl(y * y); },
     [](Extended x, Extended y) { return Sine(x * x) + Cosine(y * y); }, true},
    {"cos(X*X)*Sin(Y*Y)", "cos(X*X)*sin(Y*Y)",
     [](long double x, long double y) { return cosl(x * x) * sinl(y * y); },
     [](Extended x, Extended y) { return Cosine(x * x) * Sine(y * y); }, true},
    {"Atan(X*X+Y*Y)", "atan(X*X+Y*Y)", [](long double x, long double y) { return atanl(x * x + y * y); },
     [](Extended x, Extended y) { return Arctangent(x * x + y * y); }, true},
    {"Sin(X*3)", "sin(X*3)", [](long double x, long double y) { (void)y; return sinl(x * 3); },
     [](Extended x, Extended y) { (void)y; return Sine(x * 3); }, true},
    {"Exp(0-X*X-Y*Y)*3", "exp(0-X*X-Y*Y)*3",
     [](long double x, long double y) { return expl(0 - x * x - y * y) * 3; },
     [](Extended x, Extended y) { return Exponential(0 - x * x - y * y) * 3; }, true},
    // Written by hand as a loop, each term computed anew.
    {LongText.c_str(), nullptr,
     [](long double x, long double y) {
       long double z = sinl(x * y) + x * x - y;
       for (int i = 1; i < LongRepeats; ++i) z = ((z + sinl(x * y)) + x * x) - y;
       return z;
     },
     [](Extended x, Extended y) {
       Extended z = Sine(x * y) + x * x - y;
       for (int i = 1; i < LongRepeats; ++i) z = ((z + Sine(x * y)) + x * x) - y;
       return z;
     },
     false},
};
constexpr int SampleCount = sizeof Samples / sizeof Samples[0];

// A sample's name in the benchmarks' names and the summary.
std::string Label(int sample) {
  const std::string text = Samples[sample].text;
  return text.size() <= 24 ? text : "long(" + std::to_string(text.size()) + " chars)";
}

// The grid the sampler walks, as the coordinates it hands to the parser.
struct Grid {
  std::vector<long double> x, y;
  std::vector<double> xd, yd;
  std::vector<Extended> ex, ey;
  std::vector<Real48> x48, y48;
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
      g.x48.push_back(sampler->PointX[i]);
      g.y48.push_back(sampler->PointY[i]);
      g.ex.push_back(sampler->PointX[i].ToExtended());
      g.ey.push_back(sampler->PointY[i].ToExtended());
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

// (iv) The expression compiled by hand, in long double with the C library.
void HandWrittenLongDouble(benchmark::State& state, int sample) {
  const Grid& grid = TheGrid();
  const HandWritten f = Samples[sample].hand;
  long double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < PointsPerPass; ++i) sum += f(grid.x[i], grid.y[i]);
    benchmark::DoNotOptimize(sum);
  }
  SetPointCounter(state);
}

// (v) The floor: the pass written by hand over Extended with the engine's
// functions, its points stored as Real48 values.
void HandWrittenFloor(benchmark::State& state, int sample) {
  const Grid& grid = TheGrid();
  const Floor f = Samples[sample].floor;
  auto store = std::make_unique<std::array<Real48, 3 * PointsPerPass>>();
  FpuControlScope fpu;
  for (auto _ : state) {
    Real48* out = store->data();
    for (int i = 0; i < PointsPerPass; ++i, out += 3) {
      out[0] = grid.x48[i];
      out[1] = grid.y48[i];
      out[2] = Real48::FromExtended(f(grid.ex[i], grid.ey[i]));
    }
    benchmark::DoNotOptimize(store->data());
  }
  SetPointCounter(state);
}

// The pass's first point, which parses and records (record true), or a plain
// Parse at the same point, as every point of a pass cost before the record:
// the parser alone, its handler answering X and Y as the sampler's does.
void FirstPoint(benchmark::State& state, int sample, bool record) {
  auto parser = std::make_unique<TFuncionParser>();
  TReductionRecord reductions;
  const Extended x = 2, y = -2;
  parser->OnPideVariable = [&](TObject*, std::string_view name, Extended& valor, bool& found) {
    const bool isX = (name[0] | 0x20) == 'x';
    found = name.size() == 1 && (isX || (name[0] | 0x20) == 'y');
    if (!found) return;
    CopyExtended(valor, isX ? x : y);
    reductions.Answer(isX ? TReductionRecord::TVariable::X : TReductionRecord::TVariable::Y, valor);
  };
  parser->Funcion = Samples[sample].text;
  FpuControlScope fpu;
  for (auto _ : state) {
    if (record) {
      parser->Parse(reductions);
    } else {
      parser->Parse();
    }
    benchmark::DoNotOptimize(parser->ParseValue());
  }
}
void FirstPointRecorded(benchmark::State& state, int sample) { FirstPoint(state, sample, true); }
void FirstPointParsed(benchmark::State& state, int sample) { FirstPoint(state, sample, false); }

enum Kind {
  kindOurs, kindReparse, kindOnce, kindLongDouble, kindFloor, kindRecord, kindParse, kindCount
};
constexpr const char* KindNames[kindCount] = {"ours",        "muparser_reparse", "muparser_once",
                                              "long_double", "floor",            "first_point",
                                              "parse"};
// The benchmark of each kind.
constexpr void (*KindRuns[kindCount])(benchmark::State&, int) = {
    Ours, MuparserReparse, MuparserOnce, HandWrittenLongDouble, HandWrittenFloor,
    FirstPointRecorded, FirstPointParsed};
// Whether a kind's time is per point of a pass (else per call).
constexpr bool PerPass[kindCount] = {true, true, true, true, true, false, false};

// Keeps the CPU time per iteration of every run for the summary table: the
// best of the repetitions, since the machine is shared and others' load only
// ever adds time.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double ns = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      const auto [it, added] = nsPerIteration.emplace(run.benchmark_name(), ns);
      if (!added && ns < it->second) it->second = ns;
    }
  }
  std::map<std::string, double> nsPerIteration;
};

std::string Name(Kind kind, int sample) { return std::string(KindNames[kind]) + "/" + Label(sample); }

void PrintSummary(const SummaryReporter& reporter) {
  std::printf(
      "\nCPU ns per point (first_point and parse: per call), best of the repetitions.\n"
      "Targets: ours <= 1.3x floor; (X*X+Y*Y)-3 <= 1.2x muparser_once; first_point <= 1.5x "
      "parse\n");
  std::printf("%-19s %9s %9s %6s %9s %6s %10s %9s %11s %11s %6s  %s\n", "sample", "ours", "floor",
              "/floor", "mu_once", "/once", "mu_reparse", "long_dbl", "first_point", "parse",
              "/parse", "targets");
  // ns per point, or per call; -1 for a kind left out by --benchmark_filter.
  auto get = [&](Kind kind, int sample) {
    const auto it = reporter.nsPerIteration.find(Name(kind, sample));
    if (it == reporter.nsPerIteration.end()) return -1.0;
    return PerPass[kind] ? it->second / PointsPerPass : it->second;
  };
  // A missing figure shows as "-", and a target that needs it as "?".
  auto cell = [](double value, const char* format) {
    char text[32] = "-";
    if (value >= 0) std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  auto ratio = [](double a, double b) { return a >= 0 && b > 0 ? a / b : -1.0; };
  for (int s = 0; s < SampleCount; ++s) {
    double ns[kindCount];
    for (int k = 0; k < kindCount; ++k) ns[k] = get(static_cast<Kind>(k), s);
    const double toFloor = ratio(ns[kindOurs], ns[kindFloor]);
    const double toOnce = ratio(ns[kindOurs], ns[kindOnce]);
    const double toParse = ratio(ns[kindRecord], ns[kindParse]);
    // Each target: unknown, met or missed.
    std::string verdict;
    auto judge = [&](const char* what, double value, double limit) {
      if (!verdict.empty()) verdict += ' ';
      verdict += std::string(what) + (value < 0 ? "?" : value <= limit ? "met" : "MISSED");
    };
    judge("floor:", toFloor, 1.3);
    if (s == 0) judge("once:", toOnce, 1.2);
    judge("first:", toParse, 1.5);
    std::printf("%-19s %9s %9s %6s %9s %6s %10s %9s %11s %11s %6s  %s\n", Label(s).c_str(),
                cell(ns[kindOurs], "%.1f").c_str(), cell(ns[kindFloor], "%.1f").c_str(),
                cell(toFloor, "%.2fx").c_str(), cell(ns[kindOnce], "%.1f").c_str(),
                cell(toOnce, "%.2fx").c_str(), cell(ns[kindReparse], "%.1f").c_str(),
                cell(ns[kindLongDouble], "%.1f").c_str(), cell(ns[kindRecord], "%.1f").c_str(),
                cell(ns[kindParse], "%.1f").c_str(), cell(toParse, "%.2fx").c_str(),
                verdict.c_str());
    if (ns[kindOurs] >= 0 && s == SampleCount - 1)
      std::printf("%-19s one grid: %.1f ms\n", "", ns[kindOurs] * PointsPerPass / 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int s = 0; s < SampleCount; ++s) {
    for (int k = 0; k < kindCount; ++k) {
      if ((k == kindReparse || k == kindOnce) && !Samples[s].muparser_runs) continue;
      benchmark::RegisterBenchmark(Name(static_cast<Kind>(k), s).c_str(), KindRuns[k], s)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}

// The engine's cost per point, with no library beyond the standard one, so
// that it builds wherever the engine does (x86 with either Extended, arm64,
// WebAssembly): a whole 91 x 91 pass of the sample expressions, timed with
// the steady clock, best of several passes. scripts/ports_bench.sh puts the
// builds' figures side by side.
//
// Run: bench_engine [PASSES]; prints one line per sample, "ns per point",
// then the mean over the samples.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "funcion_parser.h"
#include "surface_sampler.h"

namespace {

constexpr int PointsPerPass = 91 * 91;

// The seven samples of the window's list and the README's Gaussian.
constexpr const char* Samples[] = {
    "(X*X+Y*Y)-3",       "Sin(X*X+Y*Y)",  "Cos(X*X+Y*Y)", "Sin(X*X)+Cos(Y*Y)",
    "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)", "Sin(X*3)",     "Exp(0-X*X-Y*Y)*3",
};

double BestNsPerPoint(SurfaceSampler& sampler, int passes) {
  double best = 0;
  for (int pass = 0; pass < passes; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    sampler.ComputePoints();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double ns = took.count() / PointsPerPass;
    if (pass == 0 || ns < best) best = ns;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 20;
  auto parser = std::make_unique<TFuncionParser>();
  auto sampler = std::make_unique<SurfaceSampler>(*parser);
  double sum = 0;
  for (const char* sample : Samples) {
    parser->Funcion = sample;
    const double ns = BestNsPerPoint(*sampler, passes);
    std::printf("%-19s %9.1f\n", sample, ns);
    sum += ns;
  }
  std::printf("%-19s %9.1f\n", "mean", sum / (sizeof Samples / sizeof Samples[0]));
  return 0;
}

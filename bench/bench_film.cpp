// The cost of sharing a plot: the default 36-frame GIF film of the spin
// (frame buffer, palette, frames, encoding; the sampling pass excluded) at the
// window's panel size and at twice it, and the interactive page. The film's
// size in bytes is reported beside its time; the goal at 289x225 is under
// 1 s and under 332 KB.
//
// Run: bench_film [--benchmark_filter=...] [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "funcion_parser.h"
#include "html_page.h"
#include "render_command.h"
#include "scene_picture.h"
#include "surface_sampler.h"

namespace {

const char* const Plots[] = {"Sin(X*X+Y*Y)", "(X*X+Y*Y)-3"};

struct Sampled {
  TFuncionParser parser;
  std::unique_ptr<SurfaceSampler> sampler;
  explicit Sampled(const char* expr) {
    parser.Funcion = expr;
    sampler = std::make_unique<SurfaceSampler>(parser);
    sampler->ComputePoints();
  }
};

void BM_Film(benchmark::State& state) {
  const Sampled plot(Plots[state.range(0)]);
  RenderRequest request;
  request.Width = static_cast<int>(state.range(1));
  request.Height = static_cast<int>(state.range(2));
  long bytes = 0;
  for (auto _ : state) {
    auto picture = std::make_unique<ScenePicture>(request.Width, request.Height);
    std::FILE* file = std::tmpfile();
    std::ostringstream err;
    if (file == nullptr || WriteFilm(*picture, request, *plot.sampler, file, err) != 0) {
      state.SkipWithError(err.str().c_str());
      if (file != nullptr) std::fclose(file);
      break;
    }
    bytes = std::ftell(file);
    std::fclose(file);
  }
  state.SetLabel(Plots[state.range(0)]);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Film)
    ->ArgsProduct({{0, 1}, {289}, {225}})
    ->Args({0, 578, 450})
    ->Args({1, 578, 450})
    ->Unit(benchmark::kMillisecond);

void BM_Page(benchmark::State& state) {
  const Sampled plot(Plots[state.range(0)]);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    WritePage(*plot.sampler, Plots[state.range(0)], 289, 225, ViewState{}, out);
    bytes = out.str().size();
  }
  state.SetLabel(Plots[state.range(0)]);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Page)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

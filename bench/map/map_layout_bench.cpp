// Laying out the map for a number of levels (path, rivers, bridges, scattered trees), which
// the map scene does each time it is built: it must stay far below a frame for the shipped
// levels and grow gently with more.
#include <benchmark/benchmark.h>

#include "content/map_layout.h"

namespace {

void BM_MapLayout(benchmark::State& state) {
  const int levels = int(state.range(0));
  std::size_t props = 0;
  for (auto _ : state) {
    cub::MapLayout m = cub::BuildMapLayout(levels);
    props = m.props.size();
    benchmark::DoNotOptimize(m);
  }
  state.counters["props"] = double(props);
}
BENCHMARK(BM_MapLayout)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

// Start-up cost of the generated content: all pictures, all sounds, and the music alone.
#include <benchmark/benchmark.h>

#include "content/art/art_library.h"
#include "content/sound/music.h"
#include "content/sound/sound_library.h"

namespace {

void BM_BuildAllArt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cub::art::BuildAll());
}
BENCHMARK(BM_BuildAllArt)->Unit(benchmark::kMillisecond);

void BM_BuildAllSound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cub::sound::BuildAll());
}
BENCHMARK(BM_BuildAllSound)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cub::sound::MusicLoop());
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

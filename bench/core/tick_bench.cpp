// Cost of the engine's tick: many components with a per-frame method, many waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

struct Spinner : eng::Component {
  float angle = 0;
  void Update() override { angle += 90.f * world().time().deltaTime; }
};

void BM_TickWith1000UpdatingObjects(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Spinner>();
  // One tick before timing keeps first-tick work out of the measurement.
  world.Tick(1 / 60.f);
  for (auto _ : state) world.Tick(1 / 60.f);
  // Counts component updates, so the reported rate is updates per second, not ticks.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TickWith1000UpdatingObjects);

// An empty component, needed only because sequences are started on one.
struct Host : eng::Component {};

// Never finishes, so all 10000 sequences are still waiting at every measured tick.
eng::Co Forever() {
  for (;;) co_await eng::NextFrame();
}

void BM_Resume10000WaitingSequences(benchmark::State& state) {
  eng::World world;
  auto& host = world.CreateObject("h").AddComponent<Host>();
  for (int i = 0; i < 10000; ++i) host.StartSequence(Forever());
  world.Tick(1 / 60.f);
  for (auto _ : state) world.Tick(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000WaitingSequences);

}  // namespace

// Frame times while the reference server misbehaves: shipped level 10 played to its end by the
// bot (1/60 s frames, as fast as the host runs them) against a healthy server, no server, a port
// that refuses, a 10 s stall, garbage, a 10 MB body, HTTP 500 and refused signatures. The
// network's own share of a frame is the time spent in the HTTP poll (libcurl's multi handle,
// never waiting); a frame's budget at 60 fps is 16.7 ms.
//   frame_max_ms / frame_p99_ms   the whole frame (game and network), scene-load frames left out
//   poll_max_ms / poll_mean_us    the HTTP poll alone
//   attempts / loaded              configuration downloads started / whether one was taken
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>

#include "config/config_manager.h"
#include "config/game_config.h"
#include "platform/core/log.h"
#include "platform/net/curl_http_backend.h"
#include "stack_run.h"

namespace {

constexpr int kLevel = 10;
constexpr std::size_t kSceneLoadFrames = 3;

// libcurl's backend with every Poll timed.
class TimedCurl : public eng::HttpBackend {
 public:
  eng::HttpRequestId Start(const eng::HttpRequest& r, eng::HttpCallback done) override { return curl_.Start(r, std::move(done)); }
  void Poll() override {
    const auto t0 = std::chrono::steady_clock::now();
    curl_.Poll();
    polls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  void Cancel(eng::HttpRequestId id) override { curl_.Cancel(id); }
  std::size_t InFlight() const override { return curl_.InFlight(); }
  std::vector<double> polls;

 private:
  eng::CurlHttpBackend curl_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void RunFault(benchmark::State& state, devserver::Fault fault, bool down) {
  eng::Log::SetStderrLevel(eng::LogLevel::Error);
  for (auto _ : state) {
    test::StackRun run("bench");
    if (down) run.ServerDown();
    else run.StartServer(fault, test::StackRun::DefaultDocument(), 10);
    auto http = std::make_shared<TimedCurl>();
    run.StartGame(kLevel, http);
    const auto frames = run.PlayToEnd();
    std::vector<double> frameTimes(run.frameSeconds.begin() + std::min(kSceneLoadFrames, run.frameSeconds.size()),
                                   run.frameSeconds.end());
    auto& manager = cub::ConfigManager<cub::GameConfig>::Instance();
    state.counters["frames"] = double(frames);
    state.counters["frame_max_ms"] = 1e3 * (frameTimes.empty() ? 0 : *std::max_element(frameTimes.begin(), frameTimes.end()));
    state.counters["frame_p99_ms"] = 1e3 * Percentile(frameTimes, 0.99);
    state.counters["poll_max_ms"] = 1e3 * (http->polls.empty() ? 0 : *std::max_element(http->polls.begin(), http->polls.end()));
    state.counters["poll_mean_us"] =
        http->polls.empty() ? 0 : 1e6 * std::accumulate(http->polls.begin(), http->polls.end(), 0.0) / double(http->polls.size());
    state.counters["attempts"] = manager.attempts();
    state.counters["loaded"] = manager.configLoaded();
    state.counters["ended"] = run.LevelFinished();
    run.EndGame();
  }
}

BENCHMARK_CAPTURE(RunFault, healthy, devserver::Fault::None, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, server_down, devserver::Fault::None, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, refused, devserver::Fault::Refuse, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, stall_10s, devserver::Fault::Stall, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, garbage, devserver::Fault::Garbage, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, body_10mb, devserver::Fault::Huge, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, http_500, devserver::Fault::Http500, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFault, bad_signature, devserver::Fault::BadSign, false)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Start to first frame: the wall time of `cubrescue ... --level 1 --frames 1` from the spawn to
// its exit (an upper bound of the time to the first frame: it includes the tidy exit), and its
// peak resident memory. Headless without pixels, headless with a picture (SDL's software
// renderer on the dummy video driver), and the window when a display is present (run under
// xvfb-run): as the program chooses its renderer, and with GL asked for (--renderer gl). "Cold" starts with an empty user cache folder, "Warm" with the one a first run
// left behind. CUBRESCUE_BINARY in the environment names another build of the program to
// time (a before/after pair from one run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Spawned {
  bool ok = false;
  double seconds = 0;
  double maxRssMb = 0;
};

// Runs the program with args and the given cache folder; stdout and stderr go to /dev/null.
Spawned RunProgram(const std::vector<std::string>& args, const fs::path& cache, const fs::path& data) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("XDG_CACHE_HOME=", 0) == 0 || v.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("XDG_CACHE_HOME=" + cache.string());
  std::vector<char*> envp, argv;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  const char* bin = std::getenv("CUBRESCUE_BINARY");
  std::vector<std::string> all{bin && *bin ? bin : CUBRESCUE_BINARY, "--data-dir", data.string()};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  Spawned r;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&fa);
    return r;
  }
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.maxRssMb = double(use.ru_maxrss) / 1024.0;
  return r;
}

enum class Mode { Headless, HeadlessPicture, Window, WindowGl };

void BM_Start(benchmark::State& state, Mode mode, bool warm) {
  const bool window = mode == Mode::Window || mode == Mode::WindowGl;
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run for the window)");
    return;
  }
  const fs::path root = fs::temp_directory_path() / ("cubrescue-start-bench-" + std::to_string(::getpid()));
  std::vector<std::string> args{"--level", "1", "--frames", "1"};
  if (!window) args.insert(args.begin(), "--headless");
  if (mode == Mode::WindowGl) args.insert(args.end(), {"--renderer", "gl"});
  if (mode == Mode::HeadlessPicture) args.insert(args.end(), {"--screenshot", (root / "first.png").string()});
  double worst = 0, rss = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "data");
    if (warm) RunProgram(args, root / "cache", root / "data");  // fills the cache
    state.ResumeTiming();
    Spawned s = RunProgram(args, root / "cache", root / "data");
    if (!s.ok) {
      state.SkipWithError("the program failed to start");
      break;
    }
    state.SetIterationTime(s.seconds);
    worst = std::max(worst, s.seconds);
    rss = std::max(rss, s.maxRssMb);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  state.counters["worst_ms"] = 1e3 * worst;
  state.counters["max_rss_mb"] = rss;
}

BENCHMARK_CAPTURE(BM_Start, HeadlessCold, Mode::Headless, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, HeadlessWarm, Mode::Headless, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, PictureCold, Mode::HeadlessPicture, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, PictureWarm, Mode::HeadlessPicture, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, WindowCold, Mode::Window, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, WindowWarm, Mode::Window, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, WindowGlWarm, Mode::WindowGl, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

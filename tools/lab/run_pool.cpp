/*
 * Plays the runs of all levels on a set of threads that draw run numbers from one shared counter.
 * Each number fixes the level, the seed and the result slot, so the order of finishing does not
 * show in the results. The calling thread waits and reports progress, then joins the workers
 * before it looks at the outcome.
 */
#include "run_pool.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace lab {

std::optional<std::vector<std::vector<RunResult>>> PlayLevels(const std::vector<LevelFile>& levels,
                                                              const PoolOptions& options, std::string& error) {
  Overlays overlays;
  std::vector<RunTarget> targets;
  for (const auto& level : levels) {
    auto t = overlays.Target(level, error);
    if (!t) return std::nullopt;
    targets.push_back(*t);
  }
  const std::size_t perLevel = std::size_t(options.runs), total = perLevel * levels.size();
  // Sized in full beforehand, so each worker writes its own slot without a lock and nothing is
  // moved meanwhile.
  std::vector<std::vector<RunResult>> results(levels.size(), std::vector<RunResult>(perLevel));
  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;

  auto worker = [&] {
    // The failure flag is tested before a number is drawn, so a failure stops new runs while those
    // under way finish.
    for (std::size_t i; !failed && (i = next++) < total;) {
      // With 100 runs per level, number 230 is run 30 of the level at index 2.
      const std::size_t level = i / perLevel, run = i % perLevel;
      std::string why;
      auto r = RunGame(options.game, targets[level], options.firstSeed + run, why, options.botSkill);
      if (!r) {
        std::lock_guard lock(errorMutex);
        // Only the first failure to set the flag writes the message; later ones leave it as it is.
        if (!failed.exchange(true)) error = "level " + levels[level].name + ": " + why;
        return;
      }
      results[level][run] = *r;
      done++;
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(1, options.jobs); ++j) threads.emplace_back(worker);

  // Progress: a line rewritten in place on a terminal, a line per quarter otherwise; only when
  // the work is long enough to wonder about.
  const bool show = options.progress && total >= 20;
  const bool tty = isatty(STDERR_FILENO);
  const auto start = std::chrono::steady_clock::now();
  std::size_t lastQuarter = 0;
  while (done < total && !failed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (!show) continue;
    const std::size_t d = done;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (tty) {
      std::fprintf(stderr, "\rcubrescue-lab: %zu/%zu runs, %.0f s", d, total, secs);
    } else if (d * 4 / total > lastQuarter) {
      lastQuarter = d * 4 / total;
      std::fprintf(stderr, "cubrescue-lab: %zu/%zu runs, %.0f s\n", d, total, secs);
    }
  }
  // The workers use this function's locals by reference, so they must end before it returns, on
  // failure too.
  for (auto& t : threads) t.join();
  if (show && tty) std::fprintf(stderr, "\r\033[K");
  if (failed) return std::nullopt;
  return results;
}

}  // namespace lab

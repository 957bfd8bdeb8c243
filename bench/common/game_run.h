#pragma once
// The game as `cubrescue --headless --level N --seed S` runs it, for the benchmarks: a fresh
// "process" (every static reset), the platform set up by the program's own SetUpHeadlessWorld
// (render and UI systems included), the game content registered and the game scene loaded.
// Each frame's CPU time is recorded, so a benchmark can report the busiest frame of play.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {
class HeadlessDriver;
class World;
}  // namespace eng

namespace bench {

/// CPU seconds used by this thread so far (not wall time: other builders on the machine do not
/// count against a frame).
double ThreadCpuSeconds();

struct GameRunOptions {
  int level = 1;
  std::uint64_t seed = 1;
  /// The level's text, laid over assets/ as Levels/<level>.txt; the shipped level when empty.
  std::string levelText;
};

class GameRun {
 public:
  explicit GameRun(const GameRunOptions& o);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  eng::World& world() { return *world_; }
  /// One frame at 1/60 s; its CPU time is recorded.
  void Step();
  /// Frames until stop() or maxFrames.
  void RunUntil(const std::function<bool()>& stop, std::uint64_t maxFrames);
  /// Screen pixel of a world point (for pushing pointer events).
  eng::Vec2 ScreenOf(eng::Vec2 worldPoint) const;

  /// CPU seconds of each frame stepped so far, in order.
  const std::vector<double>& frameCpu() const { return frameCpu_; }
  /// The busiest recorded frame from index `from` on: its CPU seconds and index.
  std::pair<double, std::size_t> Busiest(std::size_t from = 0) const;
  void ClearFrames() { frameCpu_.clear(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
  std::vector<double> frameCpu_;
};

/// A level text of `rows` rows of 11 bubbles (kinds 1-5 in a fixed pattern with a cub every
/// 17th) and 70 rows in all: a full field when rows is 70.
std::string FullFieldLevel(int rows);

}  // namespace bench

#pragma once
// Plays `runs` seeded bot runs of each level on `jobs` worker threads, each run a game process
// of its own. Run i of a level uses seed firstSeed + i whatever the order the workers take them
// in, so the same seeds give the same results. A progress line goes to stderr on long work.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_process.h"
#include "level_files.h"

namespace lab {

struct PoolOptions {
  std::filesystem::path game;  // the cubrescue program
  int runs = 100;
  int jobs = 1;
  std::uint64_t firstSeed = 1;
  bool progress = true;
  double botSkill = 1;  // 0..1, the bot's skill in every run
};

/// The runs of each level, in seed order; nullopt with the first failure in `error` (a run that
/// could not start or gave no report names the level and seed).
std::optional<std::vector<std::vector<RunResult>>> PlayLevels(const std::vector<LevelFile>& levels,
                                                              const PoolOptions& options, std::string& error);

}  // namespace lab

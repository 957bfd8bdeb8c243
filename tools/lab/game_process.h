#pragma once
// One seeded bot run of a level in its own game process: `cubrescue --headless --level K --seed S
// --autoplay --report`, with a fresh data folder so that no run sees another's saves, and an
// asset overlay when the level is a file rather than a shipped level. The game keeps per-process
// state (the level, the score, the status register), so separate processes are what keeps runs
// independent; the lab's worker threads only start processes and read their reports.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lab {

/// What one run ended with, from the game's --report.
struct RunResult {
  std::uint64_t seed = 0;
  bool won = false;
  std::string status;  // "WinMenu" (won), "GameOver" (lost), ...
  int score = 0;
  int stars = 0;
  int movesLeft = 0;
  int shotsFired = 0;
  int cubsRescued = 0;
  int cubsTotal = 0;
};

/// Where a run finds its level: `number` is passed as --level; `overlay`, when set, is a folder
/// laid over assets/ that holds Levels/<number>.txt.
struct RunTarget {
  int number = 1;
  std::optional<std::filesystem::path> overlay;
};

/// Parses the report line the game printed; nullopt when it is not a report.
std::optional<RunResult> ParseReport(const std::string& json);

/// Runs the game program once (the bot at `botSkill`, 0..1; 1 is the full bot and adds no
/// option) and returns its report, or an error text in `error` (the program
/// could not start, exited without a report, or was killed). Thread-safe.
std::optional<RunResult> RunGame(const std::filesystem::path& game, const RunTarget& target, std::uint64_t seed,
                                 std::string& error, double botSkill = 1);

}  // namespace lab

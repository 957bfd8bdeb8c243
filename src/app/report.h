#pragma once
// The end-of-run report that `cubrescue --report` prints: one compact JSON object on stdout,
// fields in a fixed order, nothing taken from the wall clock, so that two runs with the same
// level, seed and shots print the same bytes.
//
// This is the only place the report is built. Every run that prints a report goes through it:
// the scripted and bot runs (--shots, --autoplay, app/shots_player) and the plain `--level N
// --report` run of the game bootstrap (app/game_bootstrap), which calls CollectRunReport and
// PrintRunReport too instead of writing its own JSON.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace cub {

/// One level of a run over several levels.
struct LevelReport {
  int level = 0;
  std::string outcome;  // "won", "lost" (out of moves and declined), "left" (left otherwise)
  int score = 0;
  int stars = 0;        // stars won (0 unless won)
  int movesLeft = 0;    // when the level ended (before a win's bonus shots spend them)
  int shotsFired = 0;
  int cubsRescued = 0;
  int cubsTotal = 0;
  int videoMoves = 0;   // moves the continue offer gave for watched videos
  int boughtMoves = 0;  // moves it gave for gems
};

struct RunReport {
  int level = 0;
  std::uint64_t seed = 0;
  std::string status;        // the game status at the end ("WinProccess", "OutOfMoves", ...)
  int score = 0;
  int stars = 0;
  int movesLeft = 0;         // moves left, truncated to a whole number
  int shotsFired = 0;        // shots the player (script or bot) fired; swaps are not shots
  int cubsRescued = 0;
  int cubsTotal = 0;
  int bubblesLeft = 0;       // bubbles still hanging in the field
  std::vector<std::string> colorsInGame;  // colours on the field, in order of first meeting
  std::uint64_t frames = 0;
  double simulatedSeconds = 0;  // game time, rounded to milliseconds
  std::string lang;             // the language of the game's texts ("en", "cn")
  // The player's goods at the end
  int lives = 0;
  int gems = 0;
  int colorBallBoost = 0;
  int aimBoost = 0;
  int extraSwitchBallsBoost = 0;
  // A run over several levels (the whole-game bot): each level played, the stored stars of
  // levels 1.. the furthest played, and why the run ended. Empty otherwise (not printed).
  // In such a run the level fields above are the whole run's (AddLevelTotals): the last level
  // played, and score, stars, moves left, shots and cubs summed over the levels.
  std::vector<LevelReport> levels;
  std::vector<int> storedStars;
  std::string endReason;
};

/// The report as one line of compact JSON (no trailing newline).
std::string RunReportJson(const RunReport& r);

/// Fills a report from the running game scene of `world`: status, score, stars, moves, cubs,
/// the bubbles left in "-Ball", the colours in play, the world's frame count and game time, the
/// language and the player's goods.
/// Level, seed and shots fired are the caller's (the scene does not know them).
RunReport CollectRunReport(const eng::World& world);

/// For a run over several levels: `levels` set, the top-level level fields become the run's
/// (the last level played; score, stars, movesLeft, shotsFired, cubsRescued and cubsTotal the
/// sums over the levels), not what the last level left behind in the game's state.
void AddLevelTotals(RunReport& r);

/// Writes RunReportJson and a newline to stdout.
void PrintRunReport(const RunReport& r);

}  // namespace cub

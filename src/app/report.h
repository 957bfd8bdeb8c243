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
  std::string outcome;  // "won", "lost", "left"
  int score = 0;
  int stars = 0;
  int movesLeft = 0;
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

/// Writes RunReportJson and a newline to stdout.
void PrintRunReport(const RunReport& r);

}  // namespace cub

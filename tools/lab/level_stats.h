#pragma once
// What the runs of one level add up to, and the table and CSV the lab prints.
//
// The difficulty figure, 0 (trivial) to 100 (never won), is half the loss rate and half the
// median share of the move limit that won runs spent: 100 * (0.5 * (1 - win rate) + 0.5 *
// median(shots / (shots + moves left)) over the wins), with the second half 1 when nothing was
// won. A level won every time with most moves left scores low; one often lost or won on the
// last moves scores high.
#include <iosfwd>
#include <string>
#include <vector>

#include "game_process.h"

namespace lab {

struct LevelStats {
  std::string level;
  double botSkill = 1;  // the bot's skill in these runs
  int runs = 0;
  int wins = 0;
  double winRate = 0;
  double shotsMedian = 0, shotsP90 = 0;          // all runs
  double movesLeftMedian = 0, movesLeftP90 = 0;  // won runs
  double starShare[4] = {0, 0, 0, 0};            // share of runs ending with 0 (a loss), 1, 2, 3 stars
  double cubsRescuedMean = 0;
  int cubsTotal = 0;
  double scoreP10 = 0, scoreP50 = 0, scoreP90 = 0, scoreMax = 0;  // all runs
  double difficulty = 0;
};

/// The nearest-rank percentile p (0 to 100) of `values`; 0 when empty.
double Percentile(std::vector<double> values, double p);

LevelStats Summarise(const std::string& level, const std::vector<RunResult>& runs, double botSkill = 1);

void PrintTable(std::ostream& out, const std::vector<LevelStats>& levels);
void WriteCsv(std::ostream& out, const std::vector<LevelStats>& levels);
/// Every run as a CSV row (level, bot_skill, seed, won, status, score, stars, shots, moves_left,
/// cubs_rescued, cubs_total); the header first when `header`.
void WriteRunsCsv(std::ostream& out, const std::string& level, double botSkill, const std::vector<RunResult>& runs,
                  bool header);
/// Win rate and difficulty of each level at each skill, side by side (one table per skill in,
/// the levels in the same order in each).
void PrintSkillSummary(std::ostream& out, const std::vector<std::vector<LevelStats>>& bySkill);

}  // namespace lab

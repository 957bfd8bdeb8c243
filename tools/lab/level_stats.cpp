/*
 * Boils the runs of a level down to one LevelStats and prints such records as an aligned table, as
 * CSV and as a comparison between bot skills. Summarise does the arithmetic and takes its medians
 * and percentiles from Percentile; the printers only format what it stored. Shares and win rates
 * stay fractions of 1 in the record and in the CSV, and become percentages only in the two printed
 * tables. Level names and statuses pass through CsvField on their way into CSV.
 */
#include "level_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace lab {

// Takes the values by copy, so sorting leaves the caller's order alone. The result is one of the
// values, not a blend: for four values and p 50 the rank is 2, the lower of the middle pair. The
// clamp makes p 0 give the smallest value instead of reading before the start.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = std::size_t(std::ceil(p / 100.0 * double(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

LevelStats Summarise(const std::string& level, const std::vector<RunResult>& runs, double botSkill) {
  LevelStats s;
  s.level = level;
  s.botSkill = botSkill;
  s.runs = int(runs.size());
  std::vector<double> shots, movesLeft, scores, spent;
  double rescued = 0;
  for (const auto& r : runs) {
    shots.push_back(r.shotsFired);
    scores.push_back(r.score);
    rescued += r.cubsRescued;
    s.cubsTotal = std::max(s.cubsTotal, r.cubsTotal);
    // Holds counts until the loop after this one turns them into shares. A loss goes to slot 0
    // whatever its stars, and the clamp keeps the index inside the array.
    s.starShare[r.won ? std::clamp(r.stars, 0, 3) : 0] += 1;
    if (!r.won) continue;
    s.wins++;
    movesLeft.push_back(r.movesLeft);
    // Shots fired plus moves left rebuild the move limit: 24 shots with 6 left spent 0.8 of it. A
    // budget of zero counts as wholly spent, which avoids dividing by zero.
    const int budget = r.shotsFired + r.movesLeft;
    spent.push_back(budget > 0 ? double(r.shotsFired) / budget : 1.0);
  }
  // Without runs the divisions below have no divisor, so the record keeps its name, its skill and
  // zeros.
  if (s.runs == 0) return s;
  for (double& share : s.starShare) share /= s.runs;
  s.winRate = double(s.wins) / s.runs;
  s.shotsMedian = Percentile(shots, 50);
  s.shotsP90 = Percentile(shots, 90);
  s.movesLeftMedian = Percentile(movesLeft, 50);
  s.movesLeftP90 = Percentile(movesLeft, 90);
  s.cubsRescuedMean = rescued / s.runs;
  s.scoreP10 = Percentile(scores, 10);
  s.scoreP50 = Percentile(scores, 50);
  s.scoreP90 = Percentile(scores, 90);
  s.scoreMax = Percentile(scores, 100);
  // Percentile gives 0 for an empty list, which would rate a level without wins at 50; the 1.0
  // takes it to 100.
  const double spentMedian = s.wins > 0 ? Percentile(spent, 50) : 1.0;
  // A win rate of 0.8 and a median spend of 0.7 give 100 * (0.1 + 0.35) = 45.
  s.difficulty = 100 * (0.5 * (1 - s.winRate) + 0.5 * spentMedian);
  return s;
}

void PrintTable(std::ostream& out, const std::vector<LevelStats>& levels) {
  // Starts at the length of the heading "level", so short names still leave room for it.
  std::size_t width = 5;
  for (const auto& s : levels) width = std::max(width, s.level.size());
  out << fmt::format("{:<{}} {:>5} {:>5}  {:>9}  {:>10}  {:>4} {:>4} {:>4} {:>4}  {:>9}  {:>17}  {:>5}\n", "level", width,
                     "runs", "win%", "shots50/90", "movesL50/90", "0*%", "1*%", "2*%", "3*%", "cubs", "score p10/50/90",
                     "diff");
  for (const auto& s : levels) {
    auto pct = [](double share) { return fmt::format("{:.0f}", 100 * share); };
    out << fmt::format("{:<{}} {:>5} {:>5}  {:>4}/{:<4}   {:>4}/{:<4}  {:>4} {:>4} {:>4} {:>4}  {:>4.1f}/{:<4}  {:>5}/{:>5}/{:>5}  {:>5.1f}\n",
                       s.level, width, s.runs, pct(s.winRate),
                       s.shotsMedian, s.shotsP90, s.movesLeftMedian, s.movesLeftP90, pct(s.starShare[0]),
                       pct(s.starShare[1]), pct(s.starShare[2]), pct(s.starShare[3]), s.cubsRescuedMean, s.cubsTotal,
                       s.scoreP10, s.scoreP50, s.scoreP90, s.difficulty);
  }
}

namespace {
// A field with a comma or quote is quoted, its quotes doubled.
std::string CsvField(const std::string& s) {
  // A line break also calls for quoting, since a bare one would end the row.
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}
}  // namespace

void WriteRunsCsv(std::ostream& out, const std::string& level, double botSkill, const std::vector<RunResult>& runs,
                  bool header) {
  // Leaving the header out lets rows of further levels follow in the same stream.
  if (header) out << "level,bot_skill,seed,won,status,score,stars,shots,moves_left,cubs_rescued,cubs_total\n";
  for (const auto& r : runs)
    out << fmt::format("{},{},{},{},{},{},{},{},{},{},{}\n", CsvField(level), botSkill, r.seed, r.won ? 1 : 0,
                       CsvField(r.status), r.score, r.stars, r.shotsFired, r.movesLeft, r.cubsRescued, r.cubsTotal);
}

// The heading and the format arguments are matched by position alone, so a new column must go into
// both at the same place.
void WriteCsv(std::ostream& out, const std::vector<LevelStats>& levels) {
  out << "level,runs,wins,win_rate,shots_p50,shots_p90,moves_left_p50,moves_left_p90,stars0_share,stars1_share,"
         "stars2_share,stars3_share,cubs_rescued_mean,cubs_total,score_p10,score_p50,score_p90,score_max,difficulty,"
         "bot_skill\n";
  for (const auto& s : levels) {
    const std::string name = CsvField(s.level);
    out << fmt::format("{},{},{},{:.4f},{},{},{},{},{:.4f},{:.4f},{:.4f},{:.4f},{:.3f},{},{},{},{},{},{:.2f},{}\n", name,
                       s.runs, s.wins, s.winRate, s.shotsMedian, s.shotsP90, s.movesLeftMedian, s.movesLeftP90,
                       s.starShare[0], s.starShare[1], s.starShare[2], s.starShare[3], s.cubsRescuedMean, s.cubsTotal,
                       s.scoreP10, s.scoreP50, s.scoreP90, s.scoreMax, s.difficulty, s.botSkill);
  }
}

// The rows come from the first table and the others are read at the same index, so each must hold
// at least as many levels, in the same order.
void PrintSkillSummary(std::ostream& out, const std::vector<std::vector<LevelStats>>& bySkill) {
  if (bySkill.empty()) return;
  std::size_t width = 5;
  for (const auto& s : bySkill.front()) width = std::max(width, s.level.size());
  std::string head = fmt::format("{:<{}}", "level", width);
  for (const auto& stats : bySkill) {
    // An empty table has no record to take the skill from, so its heading falls back to 1.
    const double skill = stats.empty() ? 1 : stats.front().botSkill;
    head += fmt::format("  {:>12}", fmt::format("win% @{}", skill));
  }
  for (const auto& stats : bySkill) {
    const double skill = stats.empty() ? 1 : stats.front().botSkill;
    head += fmt::format("  {:>11}", fmt::format("diff @{}", skill));
  }
  out << head << "\n";
  for (std::size_t i = 0; i < bySkill.front().size(); ++i) {
    std::string line = fmt::format("{:<{}}", bySkill.front()[i].level, width);
    for (const auto& stats : bySkill) line += fmt::format("  {:>12.0f}", 100 * stats[i].winRate);
    for (const auto& stats : bySkill) line += fmt::format("  {:>11.1f}", stats[i].difficulty);
    out << line << "\n";
  }
}

}  // namespace lab

/*
 * Checks a level in two stages: LintText judges the text and the grid it describes, and LintRuns
 * judges the results of bot runs. LintText has to come first, since it fills the description that
 * LintRuns reads. The walled-in rule rests on two flood fills over the hexagonal grid, and the
 * third-star rule on a score no run can exceed. Problems are returned as findings, so one level
 * can report several at once.
 */
#include "level_lint.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace lab {
namespace {

constexpr int kCols = cub::LevelDescription::kColumns, kRows = cub::LevelDescription::kRows;

// A grid code is an index into the kinds table. A code outside the table gives null, which callers
// must allow for.
const cub::ItemKind* KindAt(std::span<const cub::ItemKind> kinds, int code) {
  return code >= 0 && std::size_t(code) < kinds.size() ? &kinds[std::size_t(code)] : nullptr;
}

bool IsStone(const cub::ItemKind* k) { return k && k->color == cub::ItemColor::Unbreakable; }

// The six neighbours of a cell; odd rows sit half a cell to the right.
template <class F>
void ForNeighbours(int cell, F f) {
  // For an even row the two cells above and below are at c - 1 and c, for an odd row at c and c +
  // 1. Cell (2, 3) touches columns 2 and 3 of row 1, while cell (1, 3) touches columns 3 and 4 of
  // row 0. Positions off the grid are dropped below.
  const int r = cell / kCols, c = cell % kCols, shift = r % 2 != 0 ? 0 : -1;
  const int around[6][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c + shift}, {r - 1, c + shift + 1},
                            {r + 1, c + shift}, {r + 1, c + shift + 1}};
  for (const auto& [nr, nc] : around)
    if (nr >= 0 && nr < kRows && nc >= 0 && nc < kCols) f(nc + kCols * nr);
}

// Breadth-first fill returning the cells reachable from `start` through cells that `pass` accepts.
// Start cells are tested too, and a cell is marked when it is queued, so it enters the queue at
// most once and the loop ends.
template <class Pass>
std::vector<bool> Flood(std::vector<int> start, Pass pass) {
  std::vector<bool> seen(std::size_t(kCols * kRows), false);
  std::deque<int> queue;
  for (int s : start)
    if (pass(s) && !seen[std::size_t(s)]) seen[std::size_t(s)] = true, queue.push_back(s);
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    ForNeighbours(cell, [&](int n) {
      if (!seen[std::size_t(n)] && pass(n)) seen[std::size_t(n)] = true, queue.push_back(n);
    });
  }
  return seen;
}

}  // namespace

// The first fill finds the fixed stones, the second everything reachable from the bottom row
// without crossing them. Ordinary bubbles do not block the second fill, since shots can clear
// them. A cub the second fill misses is walled in.
std::vector<int> WalledInCubs(const cub::LevelDescription& desc, std::span<const cub::ItemKind> kinds) {
  auto stone = [&](int cell) { return IsStone(KindAt(kinds, desc.map[std::size_t(cell)])); };
  // Stones held to the top by stones never fall or pop: they are walls. Others may drop.
  std::vector<int> top, bottom;
  for (int c = 0; c < kCols; ++c) top.push_back(c), bottom.push_back(c + kCols * (kRows - 1));
  const auto fixed = Flood(top, stone);
  const auto open = Flood(bottom, [&](int cell) { return !fixed[std::size_t(cell)]; });
  std::vector<int> walled;
  for (int cell = 0; cell < kCols * kRows; ++cell) {
    const auto* k = KindAt(kinds, desc.map[std::size_t(cell)]);
    if (k && k->itemType == cub::ItemTypes::Cub && !open[std::size_t(cell)]) walled.push_back(cell);
  }
  return walled;
}

// Counts each filled cell and each shot as a bubble popped at the top score. With 40 bubbles, 20
// shots and a top score of 10, n is 60 and the bound 60 * 61 * 10 = 36600. The arithmetic is in
// long long because the product grows with the square of n.
long long ScoreBound(const cub::LevelDescription& desc, std::span<const cub::ItemKind> kinds) {
  long long bubbles = 0;
  for (int code : desc.map) bubbles += code != 0;
  const long long n = bubbles + (long long)desc.limitAmount;
  int top = 0;
  for (const auto& k : kinds) top = std::max(top, k.score);
  // A popped bubble scores its kind's score times its place in the chain (at most n + 1), over 2.
  return n * (n + 1) * (long long)top;
}

std::vector<LintFinding> LintText(const std::string& level, std::string_view text, std::span<const cub::ItemKind> kinds,
                                  cub::LevelDescription& desc) {
  std::vector<LintFinding> out;
  auto find = [&](std::string rule, std::string message) { out.push_back({level, std::move(rule), std::move(message)}); };
  // Cleared first, so nothing from a level the caller read earlier stays in the description.
  desc = cub::LevelDescription{};
  // The other rules need a complete grid, so a read error is the only finding for its level. A
  // line number of 0 or less means the error belongs to no single line.
  if (auto err = cub::ReadLevelText(text, kinds, desc)) {
    find("read", err->line > 0 ? fmt::format("line {}: {}", err->line, err->message) : err->message);
    return out;
  }
  if (!(desc.star1 > 0 && desc.star1 < desc.star2 && desc.star2 < desc.star3))
    find("stars", fmt::format("thresholds {}/{}/{} are not above 0 and rising", desc.star1, desc.star2, desc.star3));

  // Becomes true once a simple bubble or a cub has one of the colours from BLUE to ORANGE; stones
  // and power-up bubbles do not count.
  bool namesColour = false;
  for (int cell = 0; cell < kCols * kRows; ++cell) {
    const int code = desc.map[std::size_t(cell)];
    const auto* k = KindAt(kinds, code);
    // Code 0 is an empty cell, and a code without a kind has nothing to check.
    if (code == 0 || !k) continue;
    const int c = int(k->color);
    // The range tests compare enum values as integers, so they depend on the order in which
    // ItemColor is declared.
    if (c < int(cub::ItemColor::BLUE) || c > int(cub::ItemColor::Unbreakable))
      find("colours", fmt::format("row {} column {}: code {} has no colour", cell / kCols + 1, cell % kCols + 1, code));
    if (c >= int(cub::ItemColor::BLUE) && c <= int(cub::ItemColor::ORANGE) &&
        (k->itemType == cub::ItemTypes::Simple || k->itemType == cub::ItemTypes::Cub))
      namesColour = true;
    if (k->itemType == cub::ItemTypes::Extra && k->powerUp == cub::Powerups::NONE)
      find("power-ups", fmt::format("row {} column {}: code {} is a power-up bubble without a power-up",
                                    cell / kCols + 1, cell % kCols + 1, code));
  }
  if (!namesColour && desc.colors < 1)
    find("colours", "the grid names no colour and COLOR LIMIT is 0: the shooter would have no colour");

  // In the order of the POWERUPS flags. Flag i stands for the power-up with enum value i + 1, so
  // index 2, WATER, is matched against powerUp 3; reordering either side breaks the rule.
  static constexpr const char* kLamps[4] = {"FIRE", "GROW", "WATER", "TRIPLE"};
  for (int i = 0; i < 4; ++i) {
    const int flag = desc.powerups[std::size_t(i)];
    if (flag != 0 && flag != 1) {
      find("power-ups", fmt::format("POWERUPS flag {} ({}) is {}, not 0 or 1", i + 1, kLamps[i], flag));
    } else if (flag == 1 && std::none_of(kinds.begin(), kinds.end(), [&](const cub::ItemKind& k) {
                 return k.itemType == cub::ItemTypes::Extra && int(k.powerUp) == i + 1;
               })) {
      find("power-ups", fmt::format("POWERUPS turns on {} but the kinds table has no {} bubble", kLamps[i], kLamps[i]));
    }
  }
  // This needs no runs: a threshold above the bound is out of reach however well the level is
  // played.
  if (desc.star3 > ScoreBound(desc, kinds))
    find("third star", fmt::format("the third star's {} is more than the level can score ({} with every bubble and "
                                   "shot popped in one chain)", desc.star3, ScoreBound(desc, kinds)));
  for (int cell : WalledInCubs(desc, kinds))
    find("walled-in", fmt::format("the cub at row {} column {} is enclosed by fixed stones", cell / kCols + 1,
                                  cell % kCols + 1));
  return out;
}

std::vector<LintFinding> LintRuns(const std::string& level, const cub::LevelDescription& desc,
                                  const std::vector<RunResult>& runs, double minWinRate) {
  std::vector<LintFinding> out;
  // No runs means no evidence, and the win rate below would divide by zero.
  if (runs.empty()) return out;
  const auto wins = std::count_if(runs.begin(), runs.end(), [](const RunResult& r) { return r.won; });
  // With 8 runs and a minimum of 0.6, 5 wins (0.625) pass and 4 wins (0.5) fail.
  const double rate = double(wins) / double(runs.size());
  if (rate < minWinRate)
    out.push_back({level, "moves",
                   fmt::format("the bot won {} of {} runs with LIMIT {} (needs {:.0f}%)", wins, runs.size(),
                               int(desc.limitAmount), 100 * minWinRate)});
  int best = 0;
  for (const auto& r : runs) best = std::max(best, r.score);
  // Thresholds come from the bot's scores (the third star about its 90th percentile), so the
  // best of a few runs lies near the third star; one far above it is out of reach.
  const bool far = double(desc.star3) > kThirdStarReach * double(best);
  // With a best score of 1000, a third star at 1000 gives no finding, one at 1400 a warning, and
  // one at 1600 a failure, being above 1.5 * 1000. If every run scored 0, any positive threshold
  // is a failure.
  if (best < desc.star3)
    out.push_back({level, "third star",
                   fmt::format("the best of {} runs scored {}, {} the third star's {}", runs.size(), best,
                               far ? fmt::format("less than 1/{} of", kThirdStarReach) : std::string("below"),
                               desc.star3),
                   !far});
  return out;
}

}  // namespace lab

#pragma once
// Reads a level text into a LevelDescription without touching any process-wide state, so that
// LevelData can take the result whole or not at all.
//
// A level text is lines of "MODE t", "SIZE c/r", "LIMIT k/n", "COLOR LIMIT n", "STARS a/b/c",
// "POWERUPS f/g/w/t" and grid rows of cell codes (indices into the kinds table) separated by
// blanks. LF and CRLF line ends read the same; blank lines are skipped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/colors_dict.h"
#include "field/item_kind.h"
#include "field/target_manager.h"

namespace cub {

/// Cell codes of the field, row-major, row 0 at the top: 70 rows of 11.
using CellTable = std::array<std::int32_t, 11 * 70>;

struct LevelDescription {
  static constexpr int kColumns = 11;
  static constexpr int kRows = 70;

  CellTable map{};                         // cell codes, row-major, row 0 at the top
  float limitAmount = 40;                  // moves
  std::optional<TargetType> target;        // kind of the last MODE line (or the one before)
  ColorsDict colorsDict;                   // level colours in order of first appearance
  std::int32_t colors = 0;                 // COLOR LIMIT, used when the grid names no colour
  std::int32_t star1 = 0, star2 = 0, star3 = 0;
  std::int32_t maxCols = 0, maxRows = 0;
  std::array<std::int32_t, 4> powerups{};  // lamp flags FIRE, GROW, WATER, TRIPLE
  std::int32_t cubs = 0;                   // Cub cells in the grid: the total target count
};

/// Most moves a LIMIT line may give: far above any level, and small enough that the moves (a
/// float) still count down one by one with extra moves added.
inline constexpr std::int32_t kMaxMoves = 9999;

/// Largest level text that is read: a full field of 70 rows of 11 codes is about 2 KB.
inline constexpr std::size_t kMaxLevelTextBytes = 64 * 1024;

struct LevelTextError {
  int line = 0;  // 1-based line of the text; 0 when the fault is not on one line
  std::string message;
};

/// Reads `text` over `desc`, which holds the previous level's values (a value whose line is
/// missing keeps it); the cell table and colours start empty. Only RescuePets texts are
/// accepted, with at least one bubble; values outside their range (SIZE beyond the field,
/// LIMIT above kMaxMoves, COLOR LIMIT outside 0 to 6, codes outside the kinds table) fail with
/// their line. On error `desc` is partly written and must be thrown away.
std::optional<LevelTextError> ReadLevelText(std::string_view text, std::span<const ItemKind> kinds,
                                            LevelDescription& desc);

/// The target kind of every "MODE " line in order (the light reader on the map); a MODE line
/// whose field is not a decimal integer is skipped with a warning.
std::vector<TargetType> ReadModeLines(std::string_view text);

}  // namespace cub

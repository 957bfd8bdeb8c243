#pragma once
// The description of the current level, process-wide as static members: the cell table, move
// limit, colours, star thresholds, lamp flags, grid size and the target. Each load replaces it
// whole or, when the level text is bad, leaves it as it was; the rest of the game asks it about
// targets too.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "field/colors_dict.h"
#include "field/level_text_reader.h"
#include "field/target_manager.h"

namespace cub {

/// Outcome of loading a level text.
struct LevelLoadResult {
  int level = 0;      // level number loaded (0 for a text given directly)
  std::string error;  // empty on success, else "Level 12, line 4: ..." for the player and log
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class LevelData {
 public:
  static constexpr int kColumns = LevelDescription::kColumns;
  static constexpr int kRows = LevelDescription::kRows;

  // The cell table: row r, column c is element c + 11 * r; each a code of the kinds table.
  static CellTable map;
  static std::shared_ptr<TargetManager> targetManager;  // none until a level is loaded
  static ColorsDict colorsDict;   // level colours, keys 0.. in order of first appearance
  static std::int32_t colors;     // COLOR LIMIT: colour count when the grid names none
  static std::int32_t star1, star2, star3;  // score thresholds for one to three stars
  static std::int32_t maxCols, maxRows;     // grid size from SIZE
  static std::array<std::int32_t, 4> powerups;  // lamp flags FIRE, GROW, WATER, TRIPLE; 0 hides
  static std::string lastLoadError;  // error of the last failed full load; empty after a success

  /// Moves left (initially 40).
  static float LimitAmount();
  /// Sets the moves left, clamped at 0.
  static void SetLimitAmount(float value);

  /// Level start: loads the level named by the stored setting "OpenLevel" (0 or missing:
  /// level 1) and on success calls onLoaded(maxRows, maxCols). The result's level is the
  /// number loaded, for the level controller's currentLevel.
  static LevelLoadResult LoadLevel(const std::function<void(int rows, int cols)>& onLoaded);
  /// Loads the asset "Levels/<level>" with the full reader.
  static LevelLoadResult LoadDataFromLocal(int level);
  /// The full reader. `level` only names the level in the error text. A bad text logs the
  /// error and changes nothing.
  static LevelLoadResult ProcessGameDataFromString(std::string_view text, int level = 0);

  /// The map's look-up of a level's target kind: LoadLevel(level), then GetTarget().
  static TargetType GetTargetOnLevel(int level);
  /// The light reader on the asset "Levels/<level>"; false when the asset is missing.
  static bool LoadLevel(int level);
  /// The light reader: empties colorsDict and runs SetTarget for every MODE line.
  static void ProcesDataFromString(std::string_view text);

  /// Replaces the target manager with a new one for `kind`.
  static void SetTarget(TargetType kind);
  /// The current target kind; Top (the zero value) before any level was read.
  static TargetType GetTarget();
  /// Whether a target manager exists and is of kind RescuePets.
  static bool IsTargetCubs();
  /// Rescues so far and rescues needed; 0 without a counter.
  static std::int32_t GetTargetCount();
  static std::int32_t GetTotalTargetCount();
  /// Adds rescued cubs to the count.
  static void AddTargetCount(std::int32_t inc);
  static void SetTotalTargetCount(std::int32_t n);
  /// The target is complete and the level controller has earned at least one star.
  static bool CheckTargetComplete();
  /// Who reports the level controller's earned stars (0 to 3) to CheckTargetComplete; the
  /// level controller installs itself when it starts. Unset: 0 stars.
  static void SetStarsSource(std::function<int()> source);

  /// Every member back to its value at program start (tests start "a new process" with it).
  static void Reset();
};

}  // namespace cub

#pragma once
// The kinds table (`LevelEditorBase.items`): the ordered list of bubble kinds that level texts
// index by code. Entry 0 is the empty cell. The table is content, read from the asset
// "Data/ItemKinds" the first time it is needed; bubbles point into it, so it is loaded once at
// start and replaced only by tests.
#include <cstddef>
#include <string_view>
#include <vector>

#include "field/item_kind.h"

namespace cub {

class LevelEditorBase {
 public:
  static constexpr std::string_view kAssetPath = "Data/ItemKinds";
  /// Largest table text that is read (the shipped one is a few kilobytes).
  static constexpr std::size_t kMaxTextBytes = 1024 * 1024;

  /// The table; loads it from kAssetPath on first use.
  static const std::vector<ItemKind>& items();
  /// The entry for a cell code, or nullptr when the code is outside the table.
  static const ItemKind* At(int code);
  /// The first Simple entry of this colour (GetItemKindByColor), or nullptr.
  static const ItemKind* FindSimple(ItemColor color);
  /// The first Extra entry carrying this power-up, or nullptr.
  static const ItemKind* FindExtra(Powerups powerUp);

  /// Replaces the table with the one in this JSON text (format in assets/Data/README.md).
  /// A bad entry logs an error and becomes a plain bubble of colour `random`; an unreadable
  /// text logs an error and gives the built-in plain kinds. Returns false in that last case.
  static bool LoadFromText(std::string_view json, std::string_view source = kAssetPath);
  /// LoadFromText on the asset kAssetPath; false (built-in plain kinds) when it is missing.
  static bool LoadFromAssets();
  /// Replaces the table as it is (tests, tools).
  static void SetItems(std::vector<ItemKind> items);
  /// Forgets the table, as at process start: the next items() loads it again (tests).
  static void Reset();

  // The settings object's switch for the floating scores of popped bubbles
  /// Whether a scored bubble shows its floating score (content setting; on by default).
  static inline bool showPopupScores = true;
};

}  // namespace cub

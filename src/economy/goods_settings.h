#pragma once
// The settings object's goods values (the economy's half of `LevelEditorBase`): life cap,
// regeneration time per life, prices and the extra moves of the continue offer. They are content,
// read once from the asset "Data/Goods" (assets/Data/README.md); the defaults below are what a
// missing field or a missing file gives.
#include <string_view>

namespace cub {

struct GoodsSettings {
  static constexpr std::string_view kAssetPath = "Data/Goods";

  int CapOfLife = 5;
  float TotalTimeForRestLifeHours = 0;
  float TotalTimeForRestLifeMin = 15;
  float TotalTimeForRestLifeSec = 60;
  int CostIfRefill = 12;
  int FirstGems = 20;
  /// Gem price of the continue offer when a level is lost (no default in the game; content sets it).
  int FailedCost = 10;
  int ExtraFailedMoves = 5;

  /// Seconds per life: hours × 3600 + minutes × 60 + seconds.
  float SecondsPerLife() const {
    return TotalTimeForRestLifeHours * 3600 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
  }

  /// The values; read from kAssetPath on first use (the settings object is made once a process).
  static const GoodsSettings& Get();
  /// Replaces the values with those of this JSON text. A field of the wrong type or out of range
  /// logs an error and keeps its default; an unreadable text logs an error and gives every default.
  static bool LoadFromText(std::string_view json);
  /// Forgets the values: the next Get() reads the asset again (tests).
  static void Reset();
};

}  // namespace cub

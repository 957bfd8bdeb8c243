#pragma once
// The boost shop's gem prices, content read once from "Data/Shop" (assets/Data/README.md). A
// missing price keeps its default; a bad one logs an error and keeps its default.
#include <string_view>

#include "economy/init_script.h"

namespace cub {

struct ShopPrices {
  static constexpr std::string_view kAssetPath = "Data/Shop";

  int extraSwitchBallsBoost = 25;
  int colorBallBoost = 30;
  int aimBoost = 20;

  /// The price of a boost; 0 for a value outside the three.
  int BoostPrice(BoostType type) const;

  /// The prices; read from kAssetPath on first use.
  static const ShopPrices& Get();
  /// Replaces the prices with those of this JSON text; false (logged) when it does not read.
  static bool LoadFromText(std::string_view json);
  /// Forgets them (tests).
  static void Reset();
};

}  // namespace cub

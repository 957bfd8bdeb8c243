#pragma once
// Which lamps the game screen carries: a colour and a power-up each, left to right. Content,
// read once a process from the asset "Data/Lamps" (assets/Data/README.md). A level shows only
// the lamps whose power-up its POWERUPS line offers.
#include <string_view>
#include <vector>

#include "field/item_enums.h"

namespace cub {

struct LampSpec {
  ItemColor color = ItemColor::RED;
  Powerups powerup = Powerups::FIRE;
};

class LampList {
 public:
  static constexpr std::string_view kAssetPath = "Data/Lamps";

  /// The lamps; read from kAssetPath on first use.
  static const std::vector<LampSpec>& Get();
  /// The lamps of a JSON text, one per colour at most. A bad entry (an unknown or non-plain
  /// colour, a power-up that is not one of the four, a colour already taken) logs an error
  /// naming it and is left out; an
  /// unreadable text logs an error and gives the built-in four.
  static std::vector<LampSpec> FromText(std::string_view json);
  /// The built-in lamps: FIRE red, GROW green, WATER blue, TRIPLE yellow.
  static std::vector<LampSpec> Defaults();
  /// Forgets the list: the next Get() reads the asset again (tests).
  static void Reset();
};

}  // namespace cub

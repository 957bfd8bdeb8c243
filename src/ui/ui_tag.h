#pragma once
// The pop-up panels of the game, by tag. The values are the game's own.
#include <cstdint>
#include <string>

namespace cub {

enum class UiTag : std::int32_t {
  PlayMenu = 0,      // level start (map)
  LuckPlate = 1,     // daily luck wheel
  Setting = 2,       // the map's settings
  Notice = 3,        // a gain
  NoticeLittle = 4,  // a refusal
  BoostShop = 5,
  MenuLifeShop = 6,
  MenuWin = 7,
  Tutorial = 8,
  PreFailedBanner = 9,  // the continue offer
  MenuFailed = 10,
  MenuPause = 11,
  MenuRetry = 12,
};

/// The tag's name ("MenuWin"); a value outside the enumeration prints as its number.
std::string ToString(UiTag tag);

}  // namespace cub

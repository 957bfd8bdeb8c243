/*
 * Turns a game status into its name through a table indexed by the status's number.
 */
#include "flow/game_state.h"

#include <array>
#include <string_view>

namespace cub {

std::string ToString(GameState state) {
  // The order must match the enumerators: 7 reads "WinProccess". A status added to the enumeration
  // needs its name here too.
  static constexpr std::array<std::string_view, 16> kNames = {
      "Map",         "PlayMenu",     "Playing",        "OutOfMoves",  "GameOver",   "PreFailed",
      "Pause",       "WinProccess",  "WinBanner",      "WinMenu",     "WaitForPopup",
      "WaitAfterClose", "BlockedGame", "Tutorial",     "PrePlayBanner", "WaitForTarget2"};
  const auto i = static_cast<std::int32_t>(state);
  if (i < 0 || i >= static_cast<std::int32_t>(kNames.size())) return std::to_string(i);
  return std::string(kNames[static_cast<std::size_t>(i)]);
}

}  // namespace cub

#pragma once
// The map scene's flow wiring, the counterpart of the game scene's: it hangs the map's handlers
// on the statuses Map and PlayMenu while enabled and discards the status register when
// disabled, so every scene starts with fresh handlers.
//
// Map (set when the map scene has loaded): after a won level (stored "Won" 1) it clears "Won",
// walks the character from the won level to the one it opened, and when the won level was the
// last one shows the congratulations menu. PlayMenu: opens the level start panel (UiMenuPlay),
// whose Play button starts the level.
#include "platform/core/component.h"

namespace cub {

class EventRegister;

class RegisterListInMap : public eng::Component {
 public:
  /// The menu holder of the map scene and its congratulations menu.
  static constexpr const char* kMenuManager = "MenuManager";
  static constexpr const char* kCongratulationsMenu = "CongratulationsMenu";

  /// The status register.
  static EventRegister& ModeSystem();

  void OnEnable() override;
  void OnDisable() override;

  /// The map check after a level (see above); nothing when no level has just been won.
  void Map();
  /// Opens the level start panel.
  void PlayMenu();
};

}  // namespace cub

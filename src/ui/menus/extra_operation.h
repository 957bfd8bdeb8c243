#pragma once
// The device back key (Escape on the desktop), handled once a frame by the economy singleton
// and the level controller (whoever calls first in a frame takes the press):
//  - in the scene "game" it asks "Leave this level?"; yes loads the map at once (no mask, no
//    life spent), no goes on playing;
//  - in any other scene it asks "Quit the game?"; yes ends the application;
//  - pressed again while the question shows, it closes the question (as No).
namespace eng {
class World;
}

namespace cub {

class ExtraOperation {
 public:
  static constexpr const char* kGameScene = "game";
  static constexpr const char* kMapScene = "map";
  static constexpr const char* kLeaveLevel = "Leave this level?";
  static constexpr const char* kQuitGame = "Quit the game?";

  /// Does nothing unless the back key went down in this frame.
  static void PressEscape(eng::World& w);
};

}  // namespace cub

#pragma once
// What the level-end panels share: the level events they send (the level start panel's
// "GameStart" too) and the way back to the map.
#include <string>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace cub {

/// Sends a level event ("GameStart", "GameWin", "OutOfMoves", "GameOver") with "level" = the level's number.
void TrackLevelEvent(const std::string& event, int level);
/// Leaves the level for the map: the click, the loader's leaving-the-level notification, the
/// map behind the mask, the reward hook when `level` is odd (a level won or given up; 0: none),
/// the panels thrown away.
void LeaveLevelForMap(eng::World& world, int level = 0);
/// Plays the level again: the panel hides, the scene "game" opens anew, the panels are thrown away.
void ReplayLevel(eng::Object& panel);

}  // namespace cub

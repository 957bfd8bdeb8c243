#pragma once
// What the level-end panels share: the level events they send and the way back to the map.
#include <string>

namespace eng {
class World;
}

namespace cub {

/// Sends a level event ("GameWin", "OutOfMoves", "GameOver") with "level" = the level's number.
void TrackLevelEvent(const std::string& event, int level);
/// Leaves the level for the map: the click, the loader's leaving-the-level notification, the
/// map behind the mask.
void LeaveLevelForMap(eng::World& world);
/// Opens the scene "game" again (a replay).
void ReplayLevel(eng::World& world);

}  // namespace cub

#pragma once
// Where things go on the level map, worked out from the number of levels alone, so a new level
// file adds a marker and the map grows with it: a path winding up the map through one marker
// per level, rivers crossing it every few levels (with a bridge where the path crosses), trees,
// pines and bushes kept clear of the path and the water, hills along the sides, and the
// camera's bounds. Level 1 is at the bottom. World units; the map is CameraSize::kMapWidth wide.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cub {

struct MapProp {
  std::string picture;  // "map_tree", "map_pine", "map_bush", "map_hill"
  eng::Vec2 at;         // the picture's centre
  float scale = 1;
  bool flip = false;
};

struct MapLayout {
  std::vector<eng::Vec2> markers;  // level n at markers[n - 1]
  /// The path: from a trailhead below level 1 through every marker (marker n is waypoint n) to
  /// the bear's home above the last level.
  std::vector<eng::Vec2> waypoints;
  eng::Vec2 home;                  // where the big bear waits
  std::vector<float> rivers;       // y of each river's middle
  std::vector<eng::Vec2> bridges;  // where the path crosses a river
  std::vector<MapProp> props;      // drawn from the top of the map down (nearer ones last)
  eng::Rect bounds;                // what the camera may show
};

inline constexpr float kMapMarkerSpacing = 2.7f;   // height between two levels
inline constexpr float kMapPathSwing = 4.3f;       // how far the path swings to each side
inline constexpr int kMapLevelsPerRiver = 6;       // a river after every so many levels
inline constexpr float kMapRiverHalfHeight = 0.8f; // water and banks

/// The map for `levels` levels (at least one marker is laid out even for 0).
MapLayout BuildMapLayout(int levels);
/// The shipped levels: Levels/1, Levels/2, ... up to the first missing number.
int CountLevels();

}  // namespace cub

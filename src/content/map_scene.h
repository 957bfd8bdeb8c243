#pragma once
// The scene "map": the level map generated from the levels in assets/Levels (one marker each,
// numbered along a winding path), its scenery, the character, the dragged camera, the map's
// flow wiring and its menus.
//
// World layout (units, y up; level 1 at (x, 0), the next levels kMapMarkerSpacing higher each,
// see map_layout.h): "Main Camera" (MapCamera, falling leaves), "Backdrop" (meadow, hills,
// rivers, bridges, the path's stones, trees), "Clouds", "Level1".."LevelN" (MapLevel: badge,
// number, lock, stars), "Character" (WaypointsMover), "LevelsMap", "RegisterListInMap",
// "GameEvent"; screen canvas "MenuManager" with "CongratulationsMenu" (hidden, its "OK" button
// closes it).
namespace cub {

inline constexpr const char* kMapScene = "map";

/// Registers the scene "map".
void RegisterMapScene();

}  // namespace cub

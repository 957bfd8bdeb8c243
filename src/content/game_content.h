#pragma once
// Everything a game's editor would hold, registered in one call at start-up: the scenes "map" and "game",
// their templates, and the parts other subsystems add to the scene (AddGameScenePart). Each
// subsystem's content file has its own Register function; this calls them all, once.
namespace cub {

/// Registers every scene, template and scene part of the game (idempotent).
void RegisterGameContent();

}  // namespace cub

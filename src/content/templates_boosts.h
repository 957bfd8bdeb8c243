#pragma once
// The game screen's boosts and lamps, as content: the scene part "boosts" that completes the
// scene "game" (AddGameScenePart) with the game screen's component `UiGameMain` (on
// "CanvasTop/SafeArea/Column", holding the pause button).
namespace cub {

/// Registers the scene part (idempotent).
void RegisterBoostContent();

}  // namespace cub

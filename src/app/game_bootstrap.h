#pragma once
// Starting the game once the platform is ready. Game engineers extend StartGame as the scenes
// arrive (the level, shots, autoplay and report options are in AppOptions).
#include <string>

namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// Starts what the options ask for in a world whose render, audio, input and generated
/// content are attached: the gallery with --gallery, the level with --level N, else the map.
/// False when nothing can start.
bool StartGame(eng::World& world, const AppOptions& options);

/// Called when the loop has ended, before the world shuts down (reports, final saves; the
/// error line of a headless run whose level could not be played).
void FinishGame(eng::World& world, const AppOptions& options);

/// A plain start (no --level) when the stored "OpenLevel" names no level: one warning, and the
/// stored level becomes 1, so that the game never starts on a level that cannot exist.
void FallBackToAPlayableStoredLevel();

/// Why a headless run ended without playing (the level could not be read), or empty; the
/// program then exits with 1.
const std::string& LevelFailure();

}  // namespace cub

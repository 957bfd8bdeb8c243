#pragma once
// Starting the game once the platform is ready. Game engineers extend StartGame as the scenes
// arrive (the level, shots, autoplay and report options are in AppOptions).
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// Starts what the options ask for in a world whose render, audio, input and generated
/// content are attached: the gallery with --gallery, the level with --level N, else the map.
/// False when nothing can start. `screenshot` writes the current frame as a PNG (a script's
/// screenshot command uses it).
bool StartGame(eng::World& world, const AppOptions& options,
               std::function<bool(const std::string&)> screenshot = {});

/// Called when the loop has ended, before the world shuts down (reports, final saves; the
/// error line of a headless run whose level could not be played). Returns the run's exit code
/// (1 when the level could not be played or a script command failed).
int FinishGame(eng::World& world, const AppOptions& options);

/// A plain start (no --level) when the stored "OpenLevel" names no level: one warning, and the
/// stored level becomes 1, so that the game never starts on a level that cannot exist.
void FallBackToAPlayableStoredLevel();

/// Why a headless run ended without playing (the level could not be read), or empty; the
/// program then exits with 1.
const std::string& LevelFailure();

}  // namespace cub

#pragma once
// Starting the game once the platform is ready. Game engineers extend StartGame as the scenes
// arrive (the level, shots, autoplay and report options are in AppOptions).
namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// Starts what the options ask for in a world whose render, audio, input and generated
/// content are attached: the gallery with --gallery, the level with --level N, else the map.
/// False when nothing can start.
bool StartGame(eng::World& world, const AppOptions& options);

/// Called when the loop has ended, before the world shuts down (reports, final saves).
void FinishGame(eng::World& world, const AppOptions& options);

}  // namespace cub

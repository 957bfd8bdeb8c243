#pragma once
// Puts the platform's systems into a world: the render system on a backend, the audio system
// on a backend, the input phase (Input::BeginFrame, then widget events) and the generated
// pictures and sounds.
#include <memory>

namespace eng {
class AudioBackend;
class RenderBackend;
class World;
}  // namespace eng

namespace cub {

/// Installs everything the game expects of the machine into the world. Input is read from
/// eng::Input's queue each frame, so the caller only pushes events into it.
void SetUpWorld(eng::World& world, std::shared_ptr<eng::RenderBackend> render,
                std::shared_ptr<eng::AudioBackend> audio);
/// The same for a headless run that draws no pixels (no window, no sound card): what
/// `cubrescue --headless` without --screenshot runs on, and what the benchmarks measure.
void SetUpHeadlessWorld(eng::World& world);

}  // namespace cub

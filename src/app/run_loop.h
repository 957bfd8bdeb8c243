#pragma once
// The frame loops: a window (real time, vsync or paced to the target frame rate; a fixed 1/60 s
// step when a frame budget is given, so a screenshot shows the same frame every run) and
// headless (fixed 1/60 s frames). Both stop early when the game asks to quit.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace eng {
class SdlPlatform;
class World;
}  // namespace eng

namespace cub {

struct LoopSettings {
  std::optional<std::uint64_t> frames;            // stop after this many frames
  std::optional<std::filesystem::path> screenshot;  // written from the last frame
};

/// Runs the window until it is closed (or the frames are done); returns the exit code.
int RunWindowLoop(eng::SdlPlatform& platform, eng::World& world, const LoopSettings& s);
/// Runs fixed frames; platform (the dummy video driver) is only needed for a screenshot.
int RunHeadlessLoop(eng::World& world, eng::SdlPlatform* platform, const LoopSettings& s);

}  // namespace cub

#pragma once
// Drives a world without a window: a fixed frame time, optional scripted input, and a frame
// budget. Used by tests, bots, benchmarks and `cubrescue --headless`.
#include <cstdint>
#include <functional>

namespace eng {

class World;
class ScriptedInput;

class HeadlessDriver {
 public:
  /// frameTime in seconds (1/60 by default).
  explicit HeadlessDriver(World& world, float frameTime = 1.f / 60.f);
  /// Installs Input::BeginFrame as the world's input phase (once per world).
  void InstallInput(ScriptedInput* script = nullptr);
  /// Runs one frame.
  void Step();
  /// Runs frames until stop() is true or maxFrames have run; returns the frames run.
  std::uint64_t RunUntil(const std::function<bool()>& stop, std::uint64_t maxFrames);
  void Run(std::uint64_t frames) { RunUntil([] { return false; }, frames); }
  float frameTime() const { return frameTime_; }
 private:
  World& world_;
  float frameTime_;
  ScriptedInput* script_ = nullptr;
  bool inputInstalled_ = false;
};

}  // namespace eng

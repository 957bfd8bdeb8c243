#pragma once
// Game time of one world. Inside a fixed step, DeltaTime() reads as the fixed step.
#include <cstdint>

namespace eng {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;  // most simulated time in one frame

  double time = 0;           // game time since start, scaled
  double unscaledTime = 0;   // real time since start
  double fixedTime = 0;      // game time of the last fixed step
  float deltaTime = 0;       // of this frame, scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  bool inFixedStep = false;

  /// Frame time as code sees it: the fixed step inside a physics step, else the frame's.
  float DeltaTime() const { return inFixedStep ? kFixedDeltaTime : deltaTime; }
};

}  // namespace eng

#pragma once
// Starts every flow test as a fresh process (no status register, no ChangeState subscribers,
// no GameEvent, no clock service) with a world whose physics steps drive the clock service.
#include <gtest/gtest.h>

#include <cstdint>

#include "flow/clocks/clock_manager.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace test {

class FlowTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    ResetAll();
    cub::ClockManager::Install(world);
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { eng::ProcessState::ResetAll(); }

  /// Physics steps run so far.
  std::uint64_t Steps() const { return world.time().fixedStepCount; }
  /// Ticks 1/60 s frames until n more physics steps have run (a frame runs at most one).
  void RunSteps(std::uint64_t n) {
    const std::uint64_t target = Steps() + n;
    while (Steps() < target) world.Tick(kFrame);
  }
  /// Ticks one frame (a pending scene load applies at its end).
  void Frame() { world.Tick(kFrame); }

  eng::World world;
};

}  // namespace test

/*
 * Ticks a world with one fixed frame time and, through a hook in the world's input phase, feeds
 * scripted input before Input::BeginFrame.
 */
#include "platform/headless/headless_driver.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace eng {

HeadlessDriver::HeadlessDriver(World& world, float frameTime) : world_(world), frameTime_(frameTime) {}

void HeadlessDriver::InstallInput(ScriptedInput* script) {
  script_ = script;
  // A second hook would run BeginFrame twice a frame; later calls only swap the script that the
  // hook reads.
  if (inputInstalled_) return;
  inputInstalled_ = true;
  world_.AddHook(Phase::Input, [this](float) {
    if (script_) script_->Feed(world_.time().frameCount);
    Input::BeginFrame();
  });
}

void HeadlessDriver::Step() { world_.Tick(frameTime_); }

std::uint64_t HeadlessDriver::RunUntil(const std::function<bool()>& stop, std::uint64_t maxFrames) {
  std::uint64_t n = 0;
  while (n < maxFrames && !stop()) {
    Step();
    ++n;
  }
  return n;
}

}  // namespace eng

#include "app/run_loop.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_platform.h"

namespace cub {
namespace {
constexpr float kFixedFrame = 1.f / 60.f;

// The scene asked for at start comes into being at the end of the first frame, so that frame
// shows nothing; a screenshot is taken from the first frame that drew something.
constexpr int kFramesToFirstPicture = 10;

bool DrewSomething(eng::World& world) {
  const auto* render = world.Service<eng::RenderSystem>();
  return !render || render->lastFrame().size() > 0;
}

int Capture(eng::SdlPlatform* platform, eng::World& world, const LoopSettings& s) {
  if (!s.screenshot) return 0;
  if (!platform) {
    eng::Log::Error("No renderer to take a screenshot with");
    return 1;
  }
  if (auto* rs = world.Service<eng::RenderSystem>()) rs->SubmitLastFrame();
  return platform->SaveScreenshot(*s.screenshot) ? 0 : 1;
}
}  // namespace

int RunWindowLoop(eng::SdlPlatform& platform, eng::World& world, const LoopSettings& s) {
  const bool fixed = s.frames.has_value();
  double last = platform.Now();
  for (std::uint64_t frame = 1;; ++frame) {
    double frameStart = platform.Now();
    if (platform.PumpEvents(world).quit || eng::Device::QuitRequested()) break;
    // The real time since the last frame; the world caps what one frame may simulate
    // (Time::kMaximumDeltaTime), so a stalled window does not jump the game ahead.
    float dt = fixed ? kFixedFrame : float(frameStart - last);
    last = frameStart;
    world.Tick(dt);
    bool lastFrame = s.frames && frame >= *s.frames &&
                     (!s.screenshot || DrewSomething(world) || frame >= *s.frames + kFramesToFirstPicture);
    if (lastFrame) {
      int rc = Capture(&platform, world, s);
      platform.Present();
      return rc;
    }
    platform.Present();
    // Vsync paces the loop on most machines; without it (or on a driver that ignores it) we
    // sleep to the target frame rate.
    int fps = eng::Device::TargetFrameRate();
    if (fps > 0) platform.Sleep(1.0 / fps - (platform.Now() - frameStart) - 0.001);
  }
  return 0;
}

int RunHeadlessLoop(eng::World& world, eng::SdlPlatform* platform, const LoopSettings& s) {
  eng::HeadlessDriver driver(world, kFixedFrame);
  std::uint64_t frames = s.frames.value_or(0);
  // Only the last frame's pixels are kept: the others are built (the same frames) but not
  // rasterised.
  auto* rs = world.Service<eng::RenderSystem>();
  if (rs && s.screenshot) rs->DeferPixels(true);
  driver.RunUntil([] { return eng::Device::QuitRequested(); }, frames);
  if (s.screenshot && !eng::Device::QuitRequested())
    driver.RunUntil([&world] { return DrewSomething(world); }, kFramesToFirstPicture);
  return Capture(platform, world, s);
}

}  // namespace cub

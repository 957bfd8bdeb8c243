#include "app/run_loop.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_platform.h"
#ifdef __EMSCRIPTEN__
#include "app/report.h"
#include "platform/storage/settings.h"
#include "platform/web/web_frame_loop.h"
#include "platform/web/web_page_state.h"
#endif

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

#ifdef __EMSCRIPTEN__
// In a browser the page owns the loop: one frame per animation frame, then back to the
// browser. The page can read the game's state (the report's fields) at any time.
int RunWindowLoop(eng::SdlPlatform& platform, eng::World& world, const LoopSettings& s) {
  if (s.screenshot) eng::Log::Warning("A page takes no screenshot: the browser captures the canvas");
  eng::web::SetPageStateProvider([&world] { return RunReportJson(CollectRunReport(world)); });
  // A hidden page gets no frames and may never come back: the game hears of the pause now
  // (it stores its goods then), and the stored settings are written as at a desktop exit.
  eng::web::OnPageHidden([&platform, &world] {
    platform.PumpEvents(world);
    eng::Settings::Save();
  });
  eng::web::RunFrameLoop(
      [&platform, &world, &s, last = platform.Now(), frame = std::uint64_t{0}]() mutable {
        double now = platform.Now();
        if (platform.PumpEvents(world).quit || eng::Device::QuitRequested()) return false;
        float dt = s.frames ? kFixedFrame : float(std::clamp(now - last, 0.0, 0.25));
        last = now;
        world.Tick(dt);
        platform.Present();
        return !(s.frames && ++frame >= *s.frames);
      },
      // A page is not closed by the game: when the game quits, what it stored is written.
      [] { eng::Settings::Save(); });
}
#else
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
#endif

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

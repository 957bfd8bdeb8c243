// The event pump on the dummy video driver: SDL events become Input (y flipped to the lower
// left), the back key, focus and pause notifications, and the quit request.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Both kinds of notification go into one list, so a test can compare their order across focus and
// pause as well as their number.
struct Lifecycle : eng::Component {
  std::vector<std::string> log;
  void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
};

// Input, Device and Screen keep static state, so they are reset around the tests; what one test
// leaves there would otherwise reach the next. Tests push SDL events by hand and let PumpEvents
// deliver them to the world that holds the probe.
class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Input::Reset();
    eng::Device::Reset();
    eng::SdlOptions o;
    o.offscreen = true;
    o.audio = false;
    platform = eng::SdlPlatform::Create(o);
    ASSERT_NE(platform, nullptr);
    // Pumping first brings the driver's pending events into SDL's queue, where the flush can drop
    // them. A start-up focus event left there could add an entry to the probe's log.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // start-up window events
    probe = &world.CreateObject("probe").AddComponent<Lifecycle>();
  }
  void TearDown() override {
    platform.reset();
    eng::Input::Reset();
    eng::Device::Reset();
    eng::Screen::Reset();
  }
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = 1;
    SDL_PushEvent(&e);
  }
  void PushWindow(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    SDL_PushEvent(&e);
  }
  eng::World world;
  std::unique_ptr<eng::SdlPlatform> platform;
  // Owned by the world and valid as long as it; stays null when SetUp stops at its assertion.
  Lifecycle* probe = nullptr;
};

// SDL counts y downwards from the top and Input upwards from the bottom. In the 960 high window y
// 200 becomes 760, and y 900 becomes 60.
TEST_F(SdlEvents, MouseIsTheFingerWithTheOriginAtTheLowerLeft) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  platform->PumpEvents(world);
  eng::Input::BeginFrame();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{100, 960 - 200}));
  ASSERT_EQ(eng::Input::touchCount(), 1);

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 150;
  move.motion.y = 900;
  SDL_PushEvent(&move);
  PushMouse(SDL_MOUSEBUTTONUP, 150, 900);
  platform->PumpEvents(world);
  eng::Input::BeginFrame();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{150, 60}));
}

TEST_F(SdlEvents, EscapeIsTheBackKey) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  platform->PumpEvents(world);
  eng::Input::BeginFrame();
  EXPECT_TRUE(eng::Input::BackKeyDown());
  // With no new event in between, the next frame has to end the key's down state.
  eng::Input::BeginFrame();
  EXPECT_FALSE(eng::Input::BackKeyDown());
}

TEST_F(SdlEvents, FocusAndMinimiseBecomeFocusAndPauseNotifications) {
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  platform->PumpEvents(world);
  EXPECT_FALSE(eng::Device::HasFocus());
  EXPECT_TRUE(eng::Device::IsPaused());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  platform->PumpEvents(world);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(eng::Device::HasFocus());
  EXPECT_FALSE(eng::Device::IsPaused());
}

TEST_F(SdlEvents, ClosingTheWindowAsksToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // The event is consumed by the first pump, so the second one finds the queue empty and must not
  // repeat the request.
  EXPECT_TRUE(platform->PumpEvents(world).quit);
  EXPECT_FALSE(platform->PumpEvents(world).quit);
}

}  // namespace

/*
 * Runs the game without a display, one fixed frame at a time, for tests that drive it like a
 * player. Construction resets process-wide state, makes a temporary folder, writes the level text
 * if one is given, and then Start builds the world and loads the scene. After that, time advances
 * only when a method steps the driver: the pointer methods queue an event and run a frame, while
 * the state queries run none. Settings, random source and level singletons are process-wide, so
 * two scenarios must not be alive at once.
 */
#include "scenarios/scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "content/generated_content.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "field/square.h"
#include "field/wait_for_destroy_component.h"
#include "flow/clocks/clock_manager.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "ui/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/button.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "support/data_folder.h"
#include "platform/headless/fresh_process.h"
#include "ui/menus/ui_tutorial.h"

namespace cub::test {
namespace {

// The process id separates test programs running side by side, and the counter separates scenarios
// within one. Removing the folder first clears leftovers of an earlier process that had the same
// id.
std::filesystem::path NewTempDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("cubrescue-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

void Scenario::ResetProcess() { eng::StartAsFreshProcess(); }

// The level file must exist before Start, which loads the scene and by default runs its first
// frame.
Scenario::Scenario(std::string_view levelText, Options options) {
  ResetProcess();
  overlay_ = NewTempDir();
  WriteLevel(levelText, options.levelNumber);
  Start(options);
}

Scenario::Scenario(std::string_view levelText, std::uint64_t seed)
    : Scenario(levelText, Options{.seed = seed}) {}

Scenario::Scenario(int level, std::uint64_t seed) {
  ResetProcess();
  overlay_ = NewTempDir();  // holds the settings file only
  Start(Options{.seed = seed, .levelNumber = level});
}

Scenario::Scenario(Options options) {
  ResetProcess();
  overlay_ = NewTempDir();  // holds the settings file only
  Start(options);
}

// The world is shut down while the driver still exists, and the driver goes before the world it
// was built on. The reset follows, so the next test starts clean. Folder removal takes an error
// code because a destructor must not throw.
Scenario::~Scenario() {
  if (world_) world_->Shutdown();
  driver_.reset();
  world_.reset();
  ResetProcess();
  eng::Device::Reset();
  std::error_code ec;
  if (!overlay_.empty()) std::filesystem::remove_all(overlay_, ec);
}

void Scenario::WriteLevel(std::string_view text, int number) {
  std::filesystem::create_directories(overlay_ / "Levels");
  std::ofstream(overlay_ / "Levels" / (std::to_string(number) + ".txt"), std::ios::binary) << text;
}

// The order matters: seed, screen, asset roots and stored settings are in place before the world
// exists, and the services are installed before the scene loads, so the first frame finds them
// ready.
void Scenario::Start(const Options& o) {
  eng::Random::Seed(o.seed);
  eng::Screen::SetResolution(o.screenWidth, o.screenHeight);
  // The overlay is the root given here, so a level written there is found under the same relative
  // path as a shipped one.
  eng::Assets::SetRoots({overlay_});
  ::test::UseDataFolder(overlay_);
  eng::Settings::SetInt("OpenLevel", o.levelNumber);
  eng::Settings::SetInt("Sound", 1);

  world_ = std::make_unique<eng::World>();
  world_->SetService(cub::GeneratedSounds());
  auto audio = std::make_shared<eng::RecordingAudioBackend>(*world_);
  // Not owned: the shared pointer goes to the audio system, and this one serves audio().
  audio_ = audio.get();
  eng::AudioSystem::Install(*world_, audio);
  eng::PhysicsWorld::Install(*world_);
  // Without drawing, render_ stays null, which is why lastFrame() can return null.
  if (o.draw) {
    AttachGeneratedContent(*world_);
    render_ = std::make_shared<eng::RecordingRenderBackend>();
    eng::RenderSystem::Install(*world_, render_);
  }
  ClockManager::Install(*world_);
  UiManager::Install(*world_);  // the panels, as the program has them
  driver_ = std::make_unique<eng::HeadlessDriver>(*world_, kFrameTime);
  driver_->InstallInput();
  if (!o.keepTutorial)  // read and tapped away, as a player does, before the frame's input
    world_->AddHook(eng::Phase::Input, [](float) {
      if (UiTutorial* tutorial = UiTutorial::Showing()) tutorial->Click();
    }, -50);
  startTime_ = 0;
  // Tests that build their own scene get the services and driver, but no registered game content
  // and no first frame.
  if (!o.loadScene) return;
  RegisterGameContent();
  world_->LoadScene(o.scene);
  if (o.startFrames) Frames(1);
}

const eng::DrawList* Scenario::lastFrame() const { return render_ ? &render_->lastFrame() : nullptr; }

mainscript& Scenario::level() const {
  mainscript* m = mainscript::Instance();
  if (!m) ADD_FAILURE() << "no level controller in the scene";
  return *m;
}

creatorBall& Scenario::grid() const {
  creatorBall* g = creatorBall::Instance();
  if (!g) ADD_FAILURE() << "no grid builder in the scene";
  return *g;
}

GameState Scenario::status() const { return GameEvent::GameStatus(); }
int Scenario::score() const { return mainscript::Score; }
float Scenario::moves() const { return LevelData::LimitAmount(); }
// Gives 0 when no level controller exists, so it can be asked outside a level, unlike level().
int Scenario::stars() const { return mainscript::Instance() ? mainscript::Instance()->stars : 0; }
std::uint64_t Scenario::frame() const { return world_->scheduler().clock().frame; }
double Scenario::time() const { return world_->time().time - startTime_; }

void Scenario::Frames(int n) {
  for (int i = 0; i < n; ++i) driver_->Step();
}

// The predicate is tested once more after the last step: with maxFrames 120 it runs up to 120
// frames and makes up to 121 checks, so success in the final frame still counts.
bool Scenario::RunUntil(const std::function<bool()>& pred, std::uint64_t maxFrames) {
  for (std::uint64_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    driver_->Step();
  }
  return pred();
}

// Checks the singletons for null first, so it is simply false while the scene is still loading.
// The controller's newBall and newBall2 must be unset, whereas the launcher bubble's own newBall
// must be set, since that flag marks it ready to shoot.
bool Scenario::AtRest() const {
  const mainscript* m = mainscript::Instance();
  const creatorBall* g = creatorBall::Instance();
  if (!m || !g || status() != GameState::Playing) return false;
  if (m->newBall || m->newBall2 || m->block || g->levelMoving || Square::waitForAnim) return false;
  if (world_->FindObjectOfType<WaitForDestroyComponent>()) return false;
  const Square* launcher = m->boxCatapults.get();
  const Ball* ready = launcher ? launcher->Busy() : nullptr;
  return ready && ready->newBall;
}

bool Scenario::Settle(std::uint64_t maxFrames) {
  return RunUntil([this] { return AtRest(); }, maxFrames);
}

// Projects the point at depth 0 with the camera as it stands now, so a point must be converted
// again once the camera has moved.
eng::Vec2 Scenario::WorldToScreen(eng::Vec2 p) const {
  const eng::Camera* cam = eng::Camera::main(*world_);
  if (!cam) {
    ADD_FAILURE() << "no main camera";
    return p;
  }
  eng::Vec3 s = cam->WorldToScreenPoint({p.x, p.y, 0});
  return {s.x, s.y};
}

bool Scenario::Click(std::string_view name) {
  for (eng::Button* b : world_->FindObjectsOfType<eng::Button>()) {
    // Buttons that share the name but are hidden or disabled are passed over, and the search goes
    // on to the next one.
    if (b->object().name() != name || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    // Calls the handler directly and runs no frame; whatever it leaves for a later frame shows
    // after Frames().
    b->onClick.Invoke();
    return true;
  }
  return false;
}

void Scenario::PressAt(eng::Vec2 p) {
  // The event is queued before the step, so the frame that follows is the one that sees it.
  eng::Input::PushPointerDown(WorldToScreen(p));
  Frames(1);
}

void Scenario::MoveTo(eng::Vec2 p) {
  eng::Input::PushPointerMove(WorldToScreen(p));
  Frames(1);
}

void Scenario::ReleaseAt(eng::Vec2 p) {
  eng::Input::PushPointerUp(WorldToScreen(p));
  Frames(1);
}

// Takes two frames in total, so press and release never fall into the same one.
void Scenario::TapAt(eng::Vec2 p) {
  PressAt(p);
  ReleaseAt(p);
}

std::vector<Ball*> Scenario::FieldBalls() const {
  std::vector<Ball*> out;
  eng::Object* container = world_->Find("-Ball");
  if (!container) return out;
  // Looks at direct children only and skips bubbles already marked destroyed that are still
  // attached.
  for (eng::Transform* t : container->transform().children())
    if (Ball* b = t->object().GetComponent<Ball>(); b && !b->Destroyed()) out.push_back(b);
  return out;
}

// Null can mean no grid, no such square or an empty cell; the caller cannot tell which.
Ball* Scenario::BallAt(int row, int col) const {
  const creatorBall* g = creatorBall::Instance();
  Square* sq = g ? g->GetSquare(row, col) : nullptr;
  return sq ? sq->Busy() : nullptr;
}

}  // namespace cub::test

#pragma once
// Headless whole-level scenarios: a fresh "process" (every process-wide reset run), a seeded
// random source, fixed 1/60 s frames, the scene "game" loaded with a level given as a text or a
// number. A level text is written into a temporary overlay assets folder as Levels/<n>.txt and
// the stored "OpenLevel" is set to n, so the game reads it exactly as it reads a shipped level.
//
//   cub::test::Scenario s(R"(MODE 2
//   SIZE 11/70
//   ...)");
//   s.Settle();                      // until Playing with nothing pending
//   s.TapAt({0.5f, 2.0f});           // press and release the pointer at a world point
//   s.RunUntil([&] { return s.status() == cub::GameState::Playing; });
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flow/game_state.h"
#include "platform/core/math.h"

namespace eng {
class DrawList;
class RecordingRenderBackend;
class World;
class HeadlessDriver;
class RecordingAudioBackend;
}  // namespace eng

namespace cub {
class Ball;
class creatorBall;
class mainscript;
class Square;
}  // namespace cub

namespace cub::test {

class Scenario {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;
  static constexpr std::uint64_t kDefaultMaxFrames = 60 * 60;  // one simulated minute

  struct Options {
    std::uint64_t seed = 1;
    int levelNumber = 1;         // the number a level text is stored under
    int screenWidth = 540;       // pixels
    int screenHeight = 960;
    bool loadScene = true;       // false: only the fresh process, for tests that build their own
    bool startFrames = true;     // run the first frame (scene load) at once
    const char* scene = "game";  // the scene loaded first ("map" for whole-game runs)
    bool draw = false;           // the generated pictures and a recording renderer (lastFrame())
    bool keepTutorial = false;   // level 1's tutorial panel stays (else tapped away when it shows)
  };

  /// A level text: written as Levels/<levelNumber>.txt in an overlay folder.
  explicit Scenario(std::string_view levelText, Options options);
  explicit Scenario(std::string_view levelText, std::uint64_t seed = 1);
  /// A shipped level by number.
  explicit Scenario(int level, std::uint64_t seed = 1);
  /// The shipped levels, starting in options.scene (options.levelNumber is the stored level).
  explicit Scenario(Options options);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  eng::World& world() { return *world_; }
  eng::RecordingAudioBackend& audio() { return *audio_; }
  /// The level controller and the grid builder of the scene (the test fails if missing).
  mainscript& level() const;
  creatorBall& grid() const;

  GameState status() const;
  int score() const;
  float moves() const;
  int stars() const;
  std::uint64_t frame() const;
  /// Game seconds since the scenario started.
  double time() const;

  /// Runs n frames.
  void Frames(int n);
  /// Runs frames until pred is true (checked before each frame); false when maxFrames ran out.
  bool RunUntil(const std::function<bool()>& pred, std::uint64_t maxFrames = kDefaultMaxFrames);
  /// Runs until the status is Playing and nothing is pending: no shot in flight, play not
  /// blocked, field still, no destruction waiting, a bubble ready in the launcher box.
  bool Settle(std::uint64_t maxFrames = kDefaultMaxFrames);
  /// Whether the level is at rest as Settle means it.
  bool AtRest() const;

  // Pointer at world points (converted with the main camera).
  void PressAt(eng::Vec2 worldPoint);
  void MoveTo(eng::Vec2 worldPoint);
  void ReleaseAt(eng::Vec2 worldPoint);
  /// Press, one frame, release, one frame.
  void TapAt(eng::Vec2 worldPoint);
  eng::Vec2 WorldToScreen(eng::Vec2 worldPoint) const;
  /// Clicks the active, interactable button of that object name (a panel's "Next"), as its
  /// release over it would; false when none shows.
  bool Click(std::string_view buttonName);

  /// The bubbles under "-Ball" that are not destroyed.
  std::vector<Ball*> FieldBalls() const;
  /// The bubble in the cell (row, col), or null.
  Ball* BallAt(int row, int col) const;

  /// The draw commands of the last frame (Options::draw), or null.
  const eng::DrawList* lastFrame() const;

  /// The temporary overlay folder (empty for a shipped level).
  const std::filesystem::path& overlay() const { return overlay_; }

  /// Every process-wide reset: the registered ones and the engine's own stores.
  static void ResetProcess();

 private:
  void Start(const Options& o);
  void WriteLevel(std::string_view text, int number);

  std::filesystem::path overlay_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
  eng::RecordingAudioBackend* audio_ = nullptr;
  std::shared_ptr<eng::RecordingRenderBackend> render_;
  double startTime_ = 0;
};

}  // namespace cub::test

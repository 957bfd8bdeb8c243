#pragma once
// The bot playing the whole game, as a player does, from the map: it taps the furthest open
// level, presses Play on its start panel, plays the level (the level bot through a PlayDriver),
// and goes on through the panels by tapping their buttons by name (app/panel_policy.h): a win
// back to the map, the continue offer declined (or bought with --buy-moves when the gems
// suffice), a failure back to the map. It keeps a record of every level it played.
//
// The run ends once `levels` levels were played and the game is back on the map, when no life
// is left to start a level, when the map has no open level it has not won yet beyond the last
// (every level won), or at the frame bound.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/report.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "play/bot/play_driver.h"
#include "play/bot/pointer_gesture.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace cub {

class mainscript;

class WholeGameBot {
 public:
  struct Settings {
    std::optional<int> levels;  // --levels K: levels to play from the map (none: no bound)
    bool buyMoves = false;      // --buy-moves
    bool ads = false;           // --ads: the bot asks for rewarded videos where a panel offers one
  };
  /// What the report prints of each level played.
  using LevelResult = LevelReport;
  /// Game seconds the bot waits for the gift's notice before it plays on without it (a video
  /// closed early opens nothing; ad time does not count, game time stands still under an ad).
  static constexpr double kGiftPatience = 3;
  /// Seconds a marker may stay off the screen before the bot drags the map towards it.
  static constexpr float kMarkerPatience = 2;

  WholeGameBot(eng::World& w, Settings settings, PlayDriver::Source levelBot);
  WholeGameBot(const WholeGameBot&) = delete;
  WholeGameBot& operator=(const WholeGameBot&) = delete;

  /// Hooks the bot in front of the world's input phase (once); it must outlive the world.
  void Install();
  /// One frame's work before the input phase.
  void BeforeInput();

  bool finished() const { return done_; }
  /// Why the run ended ("played 5 levels", "no life left", ...); empty while it runs.
  const std::string& endReason() const { return endReason_; }
  const std::vector<LevelResult>& levels() const { return levels_; }
  int shotsFired() const;
  /// Called once when the run is done (the app asks the program to quit here).
  std::function<void()> onFinished;

 private:
  void Finish(std::string why);
  void FollowLevel();
  void CloseLevelRecord();
  bool ActOnPanels();
  void ActOnMap();
  void Tap(eng::Vec2 screen);
  void Drag(eng::Vec2 from, eng::Vec2 to);
  /// One frame of the tap or drag under way: false when there is none (the frame is free).
  bool StepPointer();

  eng::World& world_;
  Settings settings_;
  PlayDriver::Source levelBot_;
  std::unique_ptr<PlayDriver> play_;
  eng::Ref<mainscript> level_;  // the level being followed
  bool levelOpen_ = false;      // a record is being filled
  bool reachedEnd_ = false;     // the open level reached its end once
  int shotsBefore_ = 0;         // the level's shots before moves were bought
  std::vector<LevelResult> levels_;
  PointerGesture pointer_;
  bool pointerDown_ = false;  // a tap or drag is under way, up to the frame of its release
  // What showed and since when (game time): a panel is looked at before the tap.
  std::string lookingAt_;
  double lookingSince_ = 0;
  double markerMissingSince_ = -1;
  std::uint64_t frames_ = 0;
  bool installed_ = false;
  bool done_ = false;
  std::string endReason_;
  // Rewarded videos asked for (a run with --ads): once a level on the continue offer, once on
  // each start panel for its gift.
  bool videoAskedForMoves_ = false;
  bool videoAskedForGift_ = false;
  bool giftAnswered_ = false;  // the gift's notice (prize or no video) was closed
  double giftAskedAt_ = 0;     // game time of the tap on the gift
  std::string lastOfferAnswer_;  // the button last tapped on the continue offer
};

}  // namespace cub

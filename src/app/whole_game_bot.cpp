/*
 * Plays the game from map to level and back by starting pointer gestures ahead of the input phase.
 * Each frame BeforeInput updates the level record, then carries on a gesture under way, and only
 * then lets the panels, the level bot or the map act, in that order. The last entry of the level
 * list is the record being filled while a level is open. Panels and map share the fields that time
 * how long a target has been looked at before it is tapped. Finish closes an open record and stops
 * all further work.
 */
#include "app/whole_game_bot.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/panel_policy.h"
#include "app/tap_finder.h"
#include "ads/ad_screen.h"
#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/levels_map.h"
#include "map/map_level.h"
#include "map/waypoints_mover.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

constexpr float kMarkerLookSeconds = 0.3f;

// The ad screen's buttons show exactly while it holds the game: no world search for its close
// button in the frames without an ad, which are nearly all.
bool AdOnShow() { return AdScreen::IsInstantiated() && AdScreen::Instance()->holding(); }

// A level counts as lost already in these states; FollowLevel clears that outcome again when play
// resumes.
bool OutOfMoves(GameState s) { return s == GameState::OutOfMoves || s == GameState::PreFailed || s == GameState::GameOver; }

}  // namespace

WholeGameBot::WholeGameBot(eng::World& w, Settings settings, PlayDriver::Source levelBot)
    : world_(w), settings_(settings), levelBot_(std::move(levelBot)) {}

void WholeGameBot::Install() {
  if (installed_) return;
  installed_ = true;
  // Before Input::BeginFrame (order 0), so the events pushed here count in this frame.
  world_.AddHook(eng::Phase::Input, [this](float) { BeforeInput(); }, -100);
}

int WholeGameBot::shotsFired() const {
  int shots = 0;
  for (const LevelResult& r : levels_) shots += r.shotsFired;
  return shots;
}

// The first reason stands: later calls return at once, so onFinished runs at most once. An open
// record is closed before that, so the receiver finds its outcome filled in.
void WholeGameBot::Finish(std::string why) {
  if (done_) return;
  if (levelOpen_) CloseLevelRecord();
  done_ = true;
  endReason_ = std::move(why);
  eng::Log::Debug("WholeGameBot: the run ends: {}", endReason_);
  if (onFinished) onFinished();
}

void WholeGameBot::CloseLevelRecord() {
  LevelResult& r = levels_.back();
  // A level that went away with neither a win nor a loss seen is recorded as "left".
  if (r.outcome.empty()) r.outcome = "left";
  if (r.outcome != "won") r.stars = 0;
  levelOpen_ = false;
  play_.reset();
  eng::Log::Debug("WholeGameBot: level {} {} with {} points, {} stars, {} moves left", r.level, r.outcome, r.score,
                  r.stars, r.movesLeft);
}

void WholeGameBot::FollowLevel() {
  mainscript* ms = mainscript::Instance();
  // The record closes when the level object is gone or another has taken its place, so a level
  // loaded anew gets a record of its own.
  if (levelOpen_ && (!ms || level_.get() != ms)) CloseLevelRecord();
  if (!ms) return;
  if (!levelOpen_) {
    if (level_.get() == ms) return;  // a level whose record is closed (the run went on past it)
    level_ = ms->ref<mainscript>();
    levelOpen_ = true;
    reachedEnd_ = false;
    levels_.push_back({.level = ms->currentLevel});
    videoAskedForMoves_ = false;
    play_ = std::make_unique<PlayDriver>(world_, levelBot_);
    shotsBefore_ = 0;
  }
  LevelResult& r = levels_.back();
  const GameState status = GameEvent::GameStatus();
  r.score = mainscript::Score;
  // Shots of a replaced driver are added to those of the present one: 20 before the moves were
  // bought and 3 since give 23.
  r.shotsFired = shotsBefore_ + (play_ ? play_->shotsFired() : 0);
  r.cubsRescued = LevelData::GetTargetCount();
  r.cubsTotal = LevelData::GetTotalTargetCount();
  // The moves left are taken once, at the first frame of the end, because the limit may grow
  // later; the same number is the base for counting bought moves below.
  if (!reachedEnd_ && LevelEnded()) {
    reachedEnd_ = true;
    r.movesLeft = int(LevelData::LimitAmount());
  }
  // A win is final whatever status follows, and the stars are read again each frame while the
  // level object lives, so a later change still reaches the record.
  if (status == GameState::WinProccess || r.outcome == "won") {
    r.outcome = "won";
    r.stars = ms->stars;
  } else if (OutOfMoves(status)) {
    r.outcome = "lost";
  } else if (status == GameState::Playing && reachedEnd_) {
    // Moves were bought: the level goes on, and a new turn of the level bot plays them.
    reachedEnd_ = false;
    // The growth of the limit since the end is what was added: 0 left then and 5 now gives 5. The
    // button last tapped on the offer decides which of the two counts gets them.
    const int added = int(LevelData::LimitAmount()) - r.movesLeft;
    (lastOfferAnswer_ == "FreeMoves" ? r.videoMoves : r.boughtMoves) += added;
    r.outcome.clear();
    // A driver still at work simply goes on; a finished one is replaced, and its shots are carried
    // over before it is dropped.
    if (play_ && play_->finished()) {
      shotsBefore_ += play_->shotsFired();
      play_ = std::make_unique<PlayDriver>(world_, levelBot_);
    }
  }
}

void WholeGameBot::Tap(eng::Vec2 screen) {
  // This only starts the gesture; StepPointer carries it on from the next frame.
  pointer_.Press(screen);
  pointerDown_ = true;
}

void WholeGameBot::Drag(eng::Vec2 from, eng::Vec2 to) {
  pointer_.Drag(from, to, PointerGesture::kDragFrames);
  pointerDown_ = true;
}

bool WholeGameBot::StepPointer() {
  if (!pointerDown_) return false;
  // The frame in which the gesture ends still belongs to it: the flag drops but true is returned,
  // so the bot's next act comes a frame later at the earliest.
  if (pointer_.Step()) pointerDown_ = false;
  return true;
}

// Goes through the policy's moves in order and taps the first button that can be reached. True
// means the frame is taken: by a tap, by a look that has not lasted long enough, or by a panel
// without a reachable button. BeforeInput then leaves the level and the map alone.
bool WholeGameBot::ActOnPanels() {
  const UiManager* panels = UiManager::Existing();
  // A video is asked for once a level for moves, and once on each start panel for its gift.
  const eng::Object* start = panels ? panels->GetUi(UiTag::PlayMenu) : nullptr;
  if (!start || !start->activeInHierarchy()) videoAskedForGift_ = giftAnswered_ = false;
  // With the gift asked for at 50 s of game time and no notice tapped, this turns false at 53 s.
  const bool waitForGift = videoAskedForGift_ && !giftAnswered_ && world_.time().time - giftAskedAt_ < kGiftPatience;
  PanelPolicyInput in{settings_.buyMoves, InitScript::Gems, GoodsSettings::Get().FailedCost,
                      settings_.ads && !videoAskedForMoves_, settings_.ads && !videoAskedForGift_, waitForGift};
  bool anyShowing = false;
  for (const PanelMove& move : PanelPolicy(in)) {
    const eng::Object* panel = nullptr;
    // A move without a panel belongs to the ad screen; panel stays null for it, so the button
    // search is not bound to one panel.
    if (move.panel) {
      panel = panels ? panels->GetUi(*move.panel) : nullptr;
      if (!panel || !panel->activeInHierarchy()) continue;
      anyShowing = true;
    } else if (!AdOnShow()) {
      continue;
    }
    const std::optional<eng::Vec2> at = FindTapPoint(world_, std::string(move.button), panel);
    if (!at) continue;
    anyShowing = true;
    if (move.panel == UiTag::PlayMenu && InitScript::Lifes < 1) {
      Finish(fmt::format("no life left to start level {}", keys::OpenLevel.Get()));
      return true;
    }
    const std::string key = (move.panel ? ToString(*move.panel) : std::string("-")) + "/" + std::string(move.button);
    // Unscaled: game time stands still under an ad, whose close button is looked at too.
    const double now = world_.time().unscaledTime;
    // A new key restarts the look, and the key holds the panel too, so equal button names on two
    // panels are timed apart. With a look of 0.5 s, a button first seen at 10 s is tapped in the
    // first frame from 10.5 s on.
    if (lookingAt_ != key) {
      lookingAt_ = key;
      lookingSince_ = now;
    }
    if (now - lookingSince_ < double(move.lookSeconds)) return true;
    eng::Log::Debug("WholeGameBot: frame {} taps \"{}\" on {}", world_.time().frameCount + 1, move.button,
                    move.panel ? ToString(*move.panel) : "the screen");
    // Without this, the same button showing again later would count as looked at already and be
    // tapped at once.
    lookingAt_.clear();
    if (move.panel == UiTag::PreFailedBanner) {
      lastOfferAnswer_ = std::string(move.button);
      if (move.button == "FreeMoves") videoAskedForMoves_ = true;
    }
    if (move.panel == UiTag::PlayMenu && move.button == "gift") {
      videoAskedForGift_ = true;
      giftAskedAt_ = world_.time().time;
    }
    if ((move.panel == UiTag::Notice || move.panel == UiTag::NoticeLittle) && videoAskedForGift_) giftAnswered_ = true;
    Tap(*at);
    return true;
  }
  // A panel that shows but cannot be tapped yet (popping open, closing) holds everything else.
  return anyShowing;
}

void WholeGameBot::ActOnMap() {
  LevelsMap* map = LevelsMap::Instance();
  if (!map || world_.activeScene() != "map" || GameEvent::GameStatus() != GameState::Map) return;
  if (InitScript::Lifes < 1) return Finish("no life left to start a level");
  if (const WaypointsMover* walker = map->WaypointsMover.get(); walker && walker->IsWalking()) return;
  const int target = map->LastUnlockedLevel();
  const int markers = int(map->GetMapLevels().size());
  if (target < 1) return Finish("the map has no open level");
  // With 30 markers the run is complete when level 30 is the last unlocked and has a star;
  // unlocked without stars, it is still to be played.
  if (target == markers && keys::LevelStarsCount(target).Get() > 0) return Finish("every level won");
  const double now = world_.time().time;
  const std::string name = "level:" + std::to_string(target);
  if (const std::optional<eng::Vec2> at = FindTapPoint(world_, name)) {
    markerMissingSince_ = -1;
    // This look is timed in game time, unlike that of the panels. A panel key holds a "/" and this
    // name does not, so changing between them restarts the clock.
    if (lookingAt_ != name) {
      lookingAt_ = name;
      lookingSince_ = now;
    }
    if (now - lookingSince_ < kMarkerLookSeconds) return;
    eng::Log::Debug("WholeGameBot: frame {} taps \"{}\"", world_.time().frameCount + 1, name);
    lookingAt_.clear();
    Tap(*at);
    return;
  }
  // The marker is off the screen: drag the map so that it comes towards the middle.
  if (markerMissingSince_ < 0) markerMissingSince_ = now;
  if (now - markerMissingSince_ < kMarkerPatience) return;
  const MapLevel* marker = map->GetLevel(target);
  if (!marker) return Finish(fmt::format("no marker for level {}", target));
  const eng::Vec3 p = marker->transform().position();
  const eng::Vec2 screen{float(eng::Screen::width()), float(eng::Screen::height())};
  const eng::Vec2 centre = screen * 0.5f;
  eng::Vec2 d = centre - WorldToScreen(world_, {p.x, p.y});
  // On a screen 1000 pixels high, a marker 800 above the centre gives -800, held to -300. The drag
  // then runs from 150 above the centre to 150 below it, so both ends stay on the screen.
  d.y = std::clamp(d.y, -screen.y * 0.3f, screen.y * 0.3f);
  d.x = std::clamp(d.x, -screen.x * 0.3f, screen.x * 0.3f);
  eng::Log::Debug("WholeGameBot: drags the map towards level {}", target);
  // Restarting the clock leaves 2 s after the start of each drag for the marker to come into reach
  // before the next one.
  markerMissingSince_ = now;
  Drag(centre - d * 0.5f, centre + d * 0.5f);
}

void WholeGameBot::BeforeInput() {
  if (done_) return;
  if (++frames_ > PlayDriver::kMaxFrames) return Finish("the run's time ran out");
  if (const creatorBall* grid = creatorBall::Instance(); grid && !grid->loadError.empty())
    return Finish("the level cannot be played");
  // This comes before the checks for a gesture and for loading, so the record follows the level
  // even in frames where the bot does nothing else.
  FollowLevel();
  if (StepPointer()) return;
  if (const ScenesLoader* loader = ScenesLoader::Live(); loader && loader->_loading) return;
  const bool inLevel = mainscript::Instance() != nullptr;
  // The bound is tested between levels, once the last record is closed: with 5 levels asked for,
  // the fifth is played out first.
  if (!inLevel && !levelOpen_ && settings_.levels && int(levels_.size()) >= *settings_.levels)
    return Finish(fmt::format("played {} level{}", levels_.size(), levels_.size() == 1 ? "" : "s"));
  if (ActOnPanels()) return;
  if (inLevel) {
    if (play_) play_->BeforeInput();
    return;
  }
  ActOnMap();
}

}  // namespace cub

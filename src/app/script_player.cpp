#include "app/script_player.h"

#include <fmt/format.h>

#include "app/tap_finder.h"

#include "field/creator_ball.h"
#include "flow/game_event.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "ui/menus/play_freeze.h"
#include "ui/menus/ui_tutorial.h"

namespace cub {

ScriptPlayer::ScriptPlayer(eng::World& w, std::vector<ShotCommand> commands, bool endsWithLevel)
    : world_(w), commands_(std::move(commands)), endsWithLevel_(endsWithLevel) {}

void ScriptPlayer::Install() {
  if (installed_) return;
  installed_ = true;
  // Before Input::BeginFrame (order 0), so the events pushed here count in this frame.
  world_.AddHook(eng::Phase::Input, [this](float) { BeforeInput(); }, -100);
  world_.AddHook(eng::Phase::EndOfFrame, [this](float) { AfterDraw(); }, -100);
}

void ScriptPlayer::Press(eng::Vec2 screen, bool countsMove) {
  pressIsShot_ = countsMove;
  gesture_.Press(screen);
  phase_ = Phase::Holding;
}

void ScriptPlayer::Advance() {
  ++index_;
  startedAt_ = world_.time().unscaledTime;
  phase_ = Phase::Next;
}

void ScriptPlayer::Fail(std::string why) {
  const ShotCommand* c = Current();
  failure_ = c ? fmt::format("script line {}: {}", c->line, why) : why;
  eng::Log::Error("{}", failure_);
  Finish();
}

void ScriptPlayer::Finish() {
  phase_ = Phase::Done;
  if (onFinished) onFinished();
}

bool ScriptPlayer::TryStart(const ShotCommand& c) {
  using K = ShotCommand::Kind;
  switch (c.kind) {
    case K::Aim:
      if (TapAwayTutorial()) return false;
      if (!ReadyForShot(world_)) return WaitForALevel();
      Press(WorldToScreen(world_, c.point), true);
      eng::Log::Debug("Script line {}: frame {} aims at ({}, {})", c.line, world_.time().frameCount + 1, c.point.x, c.point.y);
      return true;
    case K::Swap: {
      if (TapAwayTutorial()) return false;
      if (!ReadyForShot(world_)) return WaitForALevel();
      Press(SwapButtonOnScreen(world_), false);
      eng::Log::Debug("Script line {}: frame {} presses the swap button", c.line, world_.time().frameCount + 1);
      return true;
    }
    case K::Tap: {
      auto at = FindTapPoint(world_, c.text);
      if (!at) {
        if (world_.time().unscaledTime - startedAt_ >= kTapTimeout)
          Fail(fmt::format("no button or tap target \"{}\" showed within {} s", c.text, kTapTimeout));
        return false;
      }
      Press(*at, false);
      eng::Log::Debug("Script line {}: frame {} taps \"{}\"", c.line, world_.time().frameCount + 1, c.text);
      return true;
    }
    case K::Drag: {
      const eng::Vec2 size{float(eng::Screen::width()), float(eng::Screen::height())};
      const eng::Vec2 from{c.point.x * size.x, c.point.y * size.y};
      const eng::Vec2 to{c.to.x * size.x, c.to.y * size.y};
      pressIsShot_ = false;
      gesture_.Drag(from, to, PointerGesture::kDragFrames);
      phase_ = Phase::Holding;
      eng::Log::Debug("Script line {}: frame {} drags from ({}, {}) to ({}, {})", c.line, world_.time().frameCount + 1,
                      from.x, from.y, to.x, to.y);
      return true;
    }
    case K::Back:
      eng::Input::PushBackKey();
      Advance();
      return true;
    case K::Wait:
      if (world_.time().unscaledTime - startedAt_ < double(c.seconds)) return false;
      Advance();
      return true;
    case K::Until:
      if (GameEvent::GameStatus() != c.status) {
        if (c.status != GameState::Tutorial) TapAwayTutorial();
        return false;
      }
      Advance();
      return true;
    case K::Screenshot:
      pendingShot_ = c.text;
      Advance();
      return true;
    case K::Quit:
      quit_ = true;
      Finish();
      return true;
  }
  return false;
}

bool ScriptPlayer::TapAwayTutorial() {
  // Level 1's tutorial panel holds play: a command that waits for play reads it and taps on.
  UiTutorial* tutorial = UiTutorial::Showing();
  if (!tutorial) return false;
  tutorial->Click();
  return true;
}

bool ScriptPlayer::WaitForALevel() {
  // A shot waits through a level's turns for as long as they take; with no level at all (the
  // map, after the level ended) it gives up as a tap does.
  if (!mainscript::Instance() && world_.time().unscaledTime - startedAt_ >= kTapTimeout)
    Fail(fmt::format("no level to shoot in within {} s", kTapTimeout));
  return false;
}

std::string ScriptPlayer::Unfinished() const {
  if (phase_ == Phase::Done || phase_ == Phase::Settling) return {};
  const ShotCommand* c = Current();
  return c ? fmt::format("script line {}: the run ended before this command was done", c->line) : std::string();
}

void ScriptPlayer::BeforeInput() {
  if (phase_ == Phase::Done) return;
  if (++frames_ > PlayDriver::kMaxFrames) {
    if (!endsWithLevel_ && Current()) return Fail("the run's time ran out while this command waited");
    return Finish();
  }
  if (const creatorBall* grid = creatorBall::Instance(); grid && !grid->loadError.empty()) return Finish();
  switch (phase_) {
    case Phase::Next:
    case Phase::Waiting: {
      if (endsWithLevel_ && LevelEnded()) {
        phase_ = Phase::Settling;
        break;
      }
      const ShotCommand* c = Current();
      if (!c) {
        // The --shots runs end as the shot driver's do: once the turn has come back.
        if (endsWithLevel_ && !ReadyForShot(world_)) return;
        phase_ = Phase::Settling;
        break;
      }
      if (phase_ == Phase::Next) {
        phase_ = Phase::Waiting;
        startedAt_ = world_.time().unscaledTime;
      }
      TryStart(*c);
      return;
    }
    case Phase::Holding:
      // Held in place, or one finger move a frame along a drag; then the release.
      if (gesture_.Step()) phase_ = Phase::Released;
      return;
    case Phase::Released:
      // The release was read in the previous frame: a launch has spent a move by now.
      if (pressIsShot_ && gesture_.LaunchedAShot()) ++shotsFired_;
      Advance();
      return;
    case Phase::Settling:
    case Phase::Done:
      break;
  }
  // A script that ends with the game paused ends there: nothing would ever resume it.
  if (phase_ == Phase::Settling && (FieldSettled(world_) || PlayFreeze::Held(world_))) Finish();
}

void ScriptPlayer::AfterDraw() {
  if (!pendingShot_) return;
  const std::string file = std::move(*pendingShot_);
  pendingShot_.reset();
  if (!takeScreenshot) {
    failure_ = fmt::format("script: no picture to write {} (headless without a renderer)", file);
    eng::Log::Error("{}", failure_);
    return;
  }
  if (!takeScreenshot(file)) failure_ = fmt::format("script: cannot write the screenshot {}", file);
}

}  // namespace cub

/*
 * Turns commands from a source into pointer events through a state machine that advances once a
 * frame, ahead of the input phase. A command goes from WaitReady through Holding to Released and
 * back to WaitReady, which asks for the next one. When the level ends or the source has nothing
 * more, Settling waits for the field to come to rest before the run is reported as done.
 */
#include "play/bot/play_driver.h"

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "field/wait_for_destroy_component.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "ui/menus/ui_tutorial.h"

namespace cub {

bool LevelEnded() {
  switch (GameEvent::GameStatus()) {
    case GameState::WinProccess:
    case GameState::OutOfMoves:
    case GameState::PreFailed:
    case GameState::GameOver:
    case GameState::WinBanner:
    case GameState::WinMenu:
      return true;
    default:
      return false;
  }
}

bool ReadyForShot(const eng::World& w) {
  const mainscript* ms = mainscript::Instance();
  const creatorBall* grid = creatorBall::Instance();
  if (!ms || !grid || GameEvent::GameStatus() != GameState::Playing) return false;
  if (ms->newBall || ms->newBall2 || ms->block || grid->levelMoving || Square::waitForAnim) return false;
  if (w.FindObjectOfType<WaitForDestroyComponent>()) return false;
  const Square* launcher = ms->boxCatapults.get();
  const Ball* ready = launcher ? launcher->Busy() : nullptr;
  return ready && ready->newBall;
}

// Unlike ReadyForShot this ignores newBall2, Square::waitForAnim and the launcher's content, so a
// run can end with no bubble loaded. It does wait for falling bubbles, which ReadyForShot does
// not.
bool FieldSettled(const eng::World& w) {
  const mainscript* ms = mainscript::Instance();
  const creatorBall* grid = creatorBall::Instance();
  if (!ms || !grid) return true;  // no level: nothing can still happen
  if (ms->newBall || ms->block || grid->levelMoving) return false;
  if (GameEvent::GameStatus() == GameState::BlockedGame) return false;
  if (w.FindObjectOfType<WaitForDestroyComponent>()) return false;
  for (const Ball* b : w.FindObjectsOfType<Ball>(true))
    if (b->falling) return false;
  return true;
}

PlayDriver::PlayDriver(eng::World& w, Source source) : world_(w), source_(std::move(source)) {}

// The hook captures this, so the driver must outlive the world's use of the hook.
void PlayDriver::Install() {
  if (installed_) return;
  installed_ = true;
  // Before Input::BeginFrame (order 0), so the events pushed here count in this frame.
  world_.AddHook(eng::Phase::Input, [this](float) { BeforeInput(); }, -100);
}

void PlayDriver::Press(const PlayCommand& c) {
  current_ = c;
  gesture_.Press(c.kind == PlayCommand::Kind::Swap ? SwapButtonOnScreen(world_) : WorldToScreen(world_, c.point));
  phase_ = Phase::Holding;
  if (c.kind == PlayCommand::Kind::Swap)
    eng::Log::Debug("PlayDriver: frame {} presses the swap button", world_.time().frameCount + 1);
  else if (c.kind == PlayCommand::Kind::Press)
    eng::Log::Debug("PlayDriver: frame {} presses the button at ({}, {})", world_.time().frameCount + 1, c.point.x, c.point.y);
  else
    eng::Log::Debug("PlayDriver: frame {} aims at ({}, {})", world_.time().frameCount + 1, c.point.x, c.point.y);
}

// The phase changes before the callback, so finished() is already true inside it, and BeforeInput
// returns early from then on.
void PlayDriver::Finish() {
  phase_ = Phase::Done;
  if (onFinished) onFinished();
}

void PlayDriver::BeforeInput() {
  if (phase_ == Phase::Done) return;
  // Both this limit and a load error end the run at once, without waiting for the field to settle.
  if (++frames_ > kMaxFrames) return Finish();
  if (const creatorBall* grid = creatorBall::Instance(); grid && !grid->loadError.empty()) return Finish();
  switch (phase_) {
    case Phase::WaitReady: {
      // This has to come before ReadyForShot, which is false outside Playing and would keep an
      // ended level waiting until the frame limit.
      if (LevelEnded()) {
        phase_ = Phase::Settling;
        break;
      }
      // Level 1's tutorial panel: the bot reads it and taps on.
      if (UiTutorial* tutorial = UiTutorial::Showing()) {
        tutorial->Click();
        return;
      }
      if (!ReadyForShot(world_)) return;
      // An empty source counts as having no commands left.
      std::optional<PlayCommand> next = source_ ? source_(world_) : std::nullopt;
      if (!next) {
        phase_ = Phase::Settling;
        break;
      }
      Press(*next);
      return;
    }
    case Phase::Holding:
      // Step has only just pushed the release, so its effect is judged a frame later, in Released.
      if (gesture_.Step()) phase_ = Phase::Released;
      return;
    case Phase::Released: {
      // The release was read in the previous frame: a launch has spent a move by now.
      if (current_.kind == PlayCommand::Kind::Swap)
        ++swaps_;
      else if (gesture_.LaunchedAShot())
        ++shotsFired_;
      phase_ = Phase::WaitReady;
      return;
    }
    case Phase::Settling:
    case Phase::Done:
      break;
  }
  // Reached by the breaks above, so a field already at rest finishes in the same frame.
  if (phase_ == Phase::Settling && FieldSettled(world_)) Finish();
}

}  // namespace cub

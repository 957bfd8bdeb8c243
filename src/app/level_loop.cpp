/*
 * Polls the game status each frame and, once a level is won or out of moves, starts a coroutine
 * that pauses, stores the level to play and reloads the game scene. Its object survives scene
 * loads, so the coroutine can go on after the reload it caused.
 */
#include "app/level_loop.h"

#include <algorithm>
#include <string>

#include "content/game_scene.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace cub {

void LevelLoop::Install(eng::World& world) {
  eng::Object& o = world.CreateObject("LevelLoop");
  world.DontDestroyOnLoad(o);
  o.AddComponent<LevelLoop>();
}

int LevelAfter(int level) {
  const int next = level + 1;
  // If level 50 has a text and 51 has none, winning 50 leads back to 1.
  return eng::Assets::Find("Levels/" + std::to_string(next)) ? next : 1;
}

void LevelLoop::Update() {
  const GameState s = GameEvent::GameStatus();
  const bool won = s == GameState::WinProccess;
  if (!scheduled_ && (won || s == GameState::OutOfMoves)) {
    // The end status lasts through the pause; without the flag each frame would start another
    // sequence.
    scheduled_ = true;
    StartSequence(NextLevel(won));
  }
}

eng::Co LevelLoop::NextLevel(bool won) {
  co_await eng::Seconds(kPause);
  const int level = std::max(1, keys::OpenLevel.Get());
  const int next = won ? LevelAfter(level) : level;
  eng::Log::Debug("Level {} {}: starting level {}", level, won ? "won" : "lost", next);
  // Stored before the load, because the new scene takes its level from this key.
  keys::OpenLevel.Set(next);
  eng::Settings::Save();
  world().LoadScene(kGameScene);
  // The new scene sets its own status on its first frames; wait until it has left the end.
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  scheduled_ = false;
}

}  // namespace cub

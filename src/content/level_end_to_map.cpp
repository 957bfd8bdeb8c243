/*
 * Polls the game status each frame and, at the first win or out-of-moves state, starts one
 * coroutine that stores a win's result, waits for the field, pauses and opens the map.
 */
#include "content/level_end_to_map.h"

#include <algorithm>

#include "content/game_scene.h"
#include "content/map_scene.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace cub {
namespace {
const eng::ResetOnNewProcess kReset{"LevelEndToMap", [] { LevelEndToMap::Enabled() = true; }};
}  // namespace

bool& LevelEndToMap::Enabled() {
  static bool enabled = true;
  return enabled;
}

void LevelEndToMap::Update() {
  // The switch matters only until the sequence starts; turning it off later does not stop a
  // running one.
  if (started_ || !Enabled()) return;
  const GameState s = GameEvent::GameStatus();
  if (s != GameState::WinProccess && s != GameState::OutOfMoves) return;
  started_ = true;
  StartSequence(BackToMap(s == GameState::WinProccess));
}

eng::Co LevelEndToMap::BackToMap(bool won) {
  if (won) {
    const mainscript* ms = mainscript::Instance();
    // Without a mainscript the stored open level is used and the win counts as one star.
    const int level = ms ? ms->currentLevel : keys::OpenLevel.Get();
    const int stars = ms ? ms->stars : 1;
    const auto best = keys::LevelStarsCount(level);
    // Stored stars only go up: winning a 3-star level again with 1 star leaves 3.
    if (best.Get() < stars) best.Set(stars);
    keys::Won.Set(1);
    eng::Log::Debug("Level {} won with {} stars", level, stars);
  }
  auto settled = eng::Until([w = &world()] { return FieldSettled(*w); });
  co_await settled;
  co_await eng::Seconds(kPause);
  ScenesLoader& loader = ScenesLoader::Instance(world());
  // Listeners are told of the restart before the map is requested.
  loader.sceneRestarted.Invoke();
  loader.OpenScene(kMapScene);
}

void RegisterLevelEndToMap() {
  AddGameScenePart("LevelEndToMap", [](eng::World& w, const GameSceneRefs& r) {
    (void)r;
    w.CreateObject("LevelEndToMap").AddComponent<LevelEndToMap>();
  });
}

}  // namespace cub

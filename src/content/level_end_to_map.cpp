#include "content/level_end_to_map.h"

#include <algorithm>

#include "content/game_scene.h"
#include "content/map_scene.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/map_progress_manager.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/storage/settings.h"

namespace cub {
namespace {
const eng::ResetOnNewProcess kReset{"LevelEndToMap", [] { LevelEndToMap::Enabled() = true; }};
}  // namespace

bool& LevelEndToMap::Enabled() {
  static bool enabled = true;
  return enabled;
}

void LevelEndToMap::Update() {
  if (started_ || !Enabled()) return;
  const GameState s = GameEvent::GameStatus();
  if (s != GameState::WinProccess && s != GameState::OutOfMoves) return;
  started_ = true;
  StartSequence(BackToMap(s == GameState::WinProccess));
}

eng::Co LevelEndToMap::BackToMap(bool won) {
  if (won) {
    const mainscript* ms = mainscript::Instance();
    const int level = ms ? ms->currentLevel : eng::Settings::GetInt("OpenLevel", 1);
    const int stars = ms ? ms->stars : 1;
    const std::string key = PlayerPrefsMapProgressManager::LevelKey(level);
    if (eng::Settings::GetInt(key, 0) < stars) eng::Settings::SetInt(key, stars);
    eng::Settings::SetInt("Won", 1);
    eng::Log::Debug("Level {} won with {} stars", level, stars);
  }
  auto settled = eng::Until([w = &world()] { return FieldSettled(*w); });
  co_await settled;
  co_await eng::Seconds(kPause);
  ScenesLoader& loader = ScenesLoader::Instance(world());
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

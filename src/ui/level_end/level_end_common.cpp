/*
 * Sends level events when a tracker exists, and leaves or restarts a level by opening a scene
 * through ScenesLoader and then disposing of the panels.
 */
#include "ui/level_end/level_end_common.h"

#include "analytics/data_tracking_manager.h"
#include "economy/reward_lib.h"
#include "flow/scenes_loader.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "presentation/sound_base.h"
#include "ui/ui_manager.h"

namespace cub {

void TrackLevelEvent(const std::string& event, int level) {
  if (auto* tracking = DataTrackingManager::Instance())
    tracking->trackEvent(event, OrderedStringMap{{"level", std::to_string(level)}});
}

void LeaveLevelForMap(eng::World& world, int level) {
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->click);
  ScenesLoader& loader = ScenesLoader::Instance(world);
  loader.sceneRestarted.Invoke();
  loader.OpenScene("map");
  // Level 7 shows the reward; level 8 and the default 0 do not.
  if (level % 2 == 1) RewardLib::ShowReward();
  UiManager::Instance().Dispose();
}

void ReplayLevel(eng::Object& panel) {
  panel.SetActive(false);
  ScenesLoader::Instance(panel.world()).OpenScene("game");
  // Disposal comes last because the line above still reads the panel's world.
  UiManager::Instance().Dispose();
}

}  // namespace cub

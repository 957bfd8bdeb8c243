#include "ui/level_end/level_end_common.h"

#include "analytics/data_tracking_manager.h"
#include "flow/scenes_loader.h"
#include "presentation/sound_base.h"

namespace cub {

void TrackLevelEvent(const std::string& event, int level) {
  if (auto* tracking = DataTrackingManager::Instance())
    tracking->trackEvent(event, OrderedStringMap{{"level", std::to_string(level)}});
}

void LeaveLevelForMap(eng::World& world) {
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->click);
  ScenesLoader& loader = ScenesLoader::Instance(world);
  loader.sceneRestarted.Invoke();
  loader.OpenScene("map");
}

void ReplayLevel(eng::World& world) { ScenesLoader::Instance(world).OpenScene("game"); }

}  // namespace cub

#include "content/map_level_selection.h"

#include "economy/init_script.h"
#include "flow/game_event.h"
#include "map/levels_map.h"

namespace cub {

void MapLevelSelection::OnEnable() {
  auto self = ref<MapLevelSelection>();
  id_ = LevelsMap::LevelSelected.Subscribe(self, [self](const LevelReachedEventArgs& a) {
    if (auto* s = self.get()) s->LevelSelected(a);
  });
}

void MapLevelSelection::OnDisable() { LevelsMap::LevelSelected.Unsubscribe(id_); }

void MapLevelSelection::LevelSelected(const LevelReachedEventArgs& args) {
  // The goods' keeper turns the tap into the level start panel; off the map status a panel or a
  // scene switch is under way and the tap is its own.
  if (InitScript* init = InitScript::Instance()) init->OnLevelClicked(args.Number, /*menuOpen=*/false);
}

}  // namespace cub

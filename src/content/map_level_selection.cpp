#include "content/map_level_selection.h"

#include "economy/stored_keys.h"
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
  if (GameEvent::GameStatus() != GameState::Map) return;  // a panel or a switch is under way
  keys::OpenLevel.Set(args.Number);
  GameEvent::SetGameStatus(GameState::PlayMenu);
}

}  // namespace cub

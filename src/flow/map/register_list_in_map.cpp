#include "flow/map/register_list_in_map.h"

#include "economy/stored_keys.h"
#include "flow/event_register.h"
#include "map/levels_map.h"
#include "map/map_level.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "ui/ui_manager.h"

namespace cub {

EventRegister& RegisterListInMap::ModeSystem() { return EventRegister::Instance(); }

void RegisterListInMap::OnEnable() {
  auto self = ref<RegisterListInMap>();
  auto& reg = ModeSystem();
  reg.GetState(GameState::Map)->Enter.Add(self, [self] { if (auto* r = self.get()) r->Map(); });
  reg.GetState(GameState::PlayMenu)->Enter.Add(self, [self] { if (auto* r = self.get()) r->PlayMenu(); });
}

void RegisterListInMap::OnDisable() { EventRegister::Clear(); }

void RegisterListInMap::Map() {
  if (keys::Won.Get() != 1) return;
  keys::Won.Set(0);
  const int won = keys::OpenLevelOrZero.Get();
  LevelsMap* map = LevelsMap::Instance();
  if (!map) return;
  const int markers = int(map->GetMapLevels().size());
  if (markers < won + 1) {
    eng::Object* menus = world().Find(kMenuManager);
    eng::Transform* congratulations = menus ? menus->transform().Find(kCongratulationsMenu) : nullptr;
    if (congratulations) congratulations->object().SetActive(true);
    else eng::Log::Warning("RegisterListInMap: the map has no {}/{}", kMenuManager, kCongratulationsMenu);
    return;
  }
  // The win opened the next level: the character, placed there already, starts from the level
  // just won and walks over. A replayed older level opens nothing, and the character stays.
  MapLevel* from = map->GetLevel(won);
  const int last = map->LastUnlockedLevel();
  if (!from || from->IsLocked || last != won + 1) return;
  map->TeleportToLevel(won, true);
  map->WalkToLevel(last);
}

void RegisterListInMap::PlayMenu() {
  // The level start panel fills itself from the stored "OpenLevel" as it opens; its Play button
  // opens the level.
  UiManager::Instance().OpenUi(UiTag::PlayMenu);
}

}  // namespace cub

/*
 * Ties the markers of the map scene to the stored stars and moves the character between them. A
 * click enters at OnLevelSelected, passes through GoToLevel to a teleport or a walk, and ends in
 * LevelReachedStep, which opens the marker's scene and raises LevelReached. The static functions
 * work on the one live map registered by Awake, while progress sits in a separate store that works
 * without a map. Lock flags on the markers are copies, so UpdateMapLevels has to run after the
 * store changes and before LastUnlockedLevel is trusted.
 */
#include "map/levels_map.h"

#include <algorithm>

#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/map_camera.h"
#include "map/map_level.h"
#include "map/waypoints_mover.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace cub {
namespace {

eng::Ref<LevelsMap>& Live() {
  static eng::Ref<LevelsMap> live;
  return live;
}

std::shared_ptr<IMapProgressManager>& Store() {
  static std::shared_ptr<IMapProgressManager> store;
  return store;
}

const eng::ResetOnNewProcess kReset{"LevelsMap", [] { LevelsMap::ResetStatics(); }};

}  // namespace

eng::Event<const LevelReachedEventArgs&> LevelsMap::LevelSelected;
eng::Event<const LevelReachedEventArgs&> LevelsMap::LevelReached;

// Clears the listeners too, because both events are static and would otherwise outlive the map
// they were meant for.
void LevelsMap::ResetStatics() {
  Live().reset();
  Store().reset();
  LevelSelected.Clear();
  LevelReached.Clear();
}

LevelsMap* LevelsMap::Instance() { return Live().get(); }

IMapProgressManager& LevelsMap::ProgressManager() {
  // Created on demand, so passing null to OverrideMapProgressManager brings the stored settings
  // back on the next call.
  if (!Store()) Store() = std::make_shared<PlayerPrefsMapProgressManager>();
  return *Store();
}

void LevelsMap::OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> store) { Store() = std::move(store); }

void LevelsMap::Awake() { Live() = ref<LevelsMap>(); }

void LevelsMap::OnEnable() {
  // The stars may have changed while the map was disabled, so markers, character and camera are
  // all derived again from the store.
  if (IsGenerated) Reset();
}

void LevelsMap::OnDestroy() {
  if (Live().get() == this) Live().reset();
}

// ---- progress ----------------------------------------------------------------------------------

bool LevelsMap::IsLevelLocked(int number) {
  // Only the level directly before counts: with stars on 1 and none on 2, level 2 is open and
  // level 3 locked.
  return number >= 2 && ProgressManager().LoadLevelStarsCount(number - 1) == 0;
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
  if (IsLevelLocked(number)) {
    eng::Log::Debug("Can't complete locked level {}.", number);
    return;
  }
  if (starsCount < 1 || starsCount > 3) {
    eng::Log::Debug("Can't complete level {}. Invalid stars count {}.", number, starsCount);
    return;
  }
  IMapProgressManager& store = ProgressManager();
  // A worse replay never lowers the result: 3 stored and 1 given stays 3.
  store.SaveLevelStarsCount(number, std::max(store.LoadLevelStarsCount(number), starsCount));
  // The whole map is refreshed, not just this marker, because a first star also unlocks the next
  // level.
  if (LevelsMap* map = Instance()) map->UpdateMapLevels();
}

void LevelsMap::ClearAllProgress() {
  LevelsMap* map = Instance();
  if (!map) return;
  // Goes by the markers found in the scene, so a number without a marker is not passed to the
  // store.
  for (MapLevel* level : map->GetMapLevels()) ProgressManager().ClearLevelProgress(level->Number);
  map->Reset();
}

int LevelsMap::GetLastestReachedLevel() {
  // The level controller reads its level from the stored "OpenLevel"; reading it here keeps the
  // map free of the level's code.
  if (GameEvent::GameStatus() != GameState::Map) return keys::OpenLevel.Get();
  LevelsMap* map = Instance();
  return map ? map->LastUnlockedLevel() : 0;
}

// ---- markers -----------------------------------------------------------------------------------

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
  // Each call searches the scene again. The raw pointers are meant for immediate use; MapLevels
  // keeps Refs for later.
  std::vector<MapLevel*> levels = world().FindObjectsOfType<MapLevel>();
  // The stable sort keeps markers with equal numbers in the order found, and GetLevel returns the
  // first of them.
  std::stable_sort(levels.begin(), levels.end(), [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
  MapLevels.clear();
  for (MapLevel* l : levels) MapLevels.push_back(l->ref<MapLevel>());
  return levels;
}

MapLevel* LevelsMap::GetLevel(int number) {
  for (MapLevel* l : GetMapLevels())
    if (l->Number == number) return l;
  return nullptr;
}

void LevelsMap::UpdateMapLevels() {
  IMapProgressManager& store = ProgressManager();
  for (MapLevel* l : GetMapLevels()) l->UpdateState(store.LoadLevelStarsCount(l->Number), IsLevelLocked(l->Number));
  // Must come last: UpdateState has just switched StarsHoster on for markers with stars, and this
  // hides it again where the other display is chosen. It also relies on MapLevels as rebuilt by
  // the loop above.
  ApplyStarsDisplay();
}

void LevelsMap::ApplyStarsDisplay() {
  // Only one of the two star displays shows, and none when stars are switched off; within the
  // chosen one the marker's own UpdateStars decides what is lit.
  for (const auto& ref : MapLevels) {
    MapLevel* l = ref.get();
    if (!l) continue;
    if (!StarsEnabled || StarsType != cub::StarsType::Separated)
      if (auto* h = l->StarsHoster.get()) h->SetActive(false);
    // Set both ways, unlike StarsHoster, because MapLevel::UpdateStars switches only the single
    // solid images and not their host.
    if (auto* h = l->SolidStarsHoster.get()) h->SetActive(StarsEnabled && StarsType == cub::StarsType::Solid);
  }
}

// Takes the maximum and does not stop at a gap: with stars on 1 and 4 only, markers 1, 2 and 5 are
// open and the result is 5.
int LevelsMap::LastUnlockedLevel() {
  int last = 0;
  for (MapLevel* l : GetMapLevels())
    if (!l->IsLocked) last = std::max(last, l->Number);
  return last;
}

void LevelsMap::Reset() {
  UpdateMapLevels();
  // Zero means no open marker, and the character stays put. The quiet teleport matters: a normal
  // one would open the level's scene whenever the map is enabled.
  if (int last = LastUnlockedLevel()) TeleportToLevel(last, true);
  CenterCameraOnCharacter();
}

void LevelsMap::CenterCameraOnCharacter() {
  eng::Object* character = Character();
  if (auto* cam = MapCamera.get(); cam && character) cam->SetPosition(character->transform().position());
}

// ---- the character -----------------------------------------------------------------------------

eng::Object* LevelsMap::Character() const {
  auto* mover = WaypointsMover.get();
  return mover ? &mover->object() : nullptr;
}

void LevelsMap::OnLevelSelected(int number) {
  if (!LevelSelected.Empty() && !IsLevelLocked(number)) LevelSelected.Invoke(LevelReachedEventArgs{number});
  // Locked levels get this far too; the teleport or walk refuses them. The flag is read after the
  // event, so a listener can still change it.
  if (!GetIsConfirmationEnabled()) GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
  LevelsMap* map = Instance();
  if (!map) return;
  if (map->TranslationType == cub::TranslationType::Teleportation) map->TeleportToLevel(number, false);
  else map->WalkToLevel(number);
}

void LevelsMap::TeleportToLevel(int number, bool isQuietly) {
  MapLevel* level = GetLevel(number);
  if (!level) return;
  if (level->IsLocked) {
    eng::Log::Debug("Can't jump to locked level number {}.", number);
    return;
  }
  if (auto* mover = WaypointsMover.get()) {
    // Sets the mover's place along the path first; the pivot may lie beside the path, so x and y
    // are then overwritten while z is kept.
    mover->PlaceAt(mover->Path.DistanceOf(level->PathWaypoint));
    const eng::Vec3 pivot = level->PivotPosition();
    mover->transform().SetPosition({pivot.x, pivot.y, mover->transform().position().z});
  }
  CharacterLevel = level->ref<MapLevel>();
  if (!isQuietly) LevelReachedStep(number);
}

void LevelsMap::WalkToLevel(int number) {
  MapLevel* level = GetLevel(number);
  if (!level) return;
  if (level->IsLocked) {
    eng::Log::Debug("Can't go to locked level number {}.", number);
    return;
  }
  auto* mover = WaypointsMover.get();
  // A second walk is not queued, so a click made during a walk has no later effect.
  if (!mover || mover->IsWalking()) return;
  auto self = ref<LevelsMap>();
  auto target = level->ref<MapLevel>();
  mover->WalkTo(mover->Path.DistanceOf(level->PathWaypoint), [self, target, number] {
    LevelsMap* map = self.get();
    if (!map) return;
    // Runs before CharacterLevel changes, so after a walk LevelReached listeners still read the
    // previous marker there; a teleport sets it first.
    map->LevelReachedStep(number);
    if (target) map->CharacterLevel = target;
  });
}

void LevelsMap::LevelReachedStep(int number) {
  MapLevel* level = GetLevel(number);
  // A marker without a scene name only raises the event. The event also follows when the loader
  // drops the request during a switch.
  if (level && !level->SceneName.empty()) ScenesLoader::Instance(world()).OpenScene(level->SceneName);
  if (!LevelReached.Empty()) LevelReached.Invoke(LevelReachedEventArgs{number});
}

// ---- switches ----------------------------------------------------------------------------------

bool LevelsMap::IsStarsEnabled() { return Instance() && Instance()->StarsEnabled; }
bool LevelsMap::GetIsClickEnabled() { return Instance() && Instance()->IsClickEnabled; }
bool LevelsMap::GetIsConfirmationEnabled() { return Instance() && Instance()->IsConfirmationEnabled; }

void LevelsMap::SetStarsEnabled(bool enabled) {
  if (LevelsMap* map = Instance()) {
    map->StarsEnabled = enabled;
    // A full update is needed: ApplyStarsDisplay can only hide StarsHoster, and UpdateStars is
    // what shows it again.
    map->UpdateMapLevels();
  }
}

void LevelsMap::SetStarsType(cub::StarsType type) {
  if (LevelsMap* map = Instance()) {
    map->StarsType = type;
    map->UpdateMapLevels();
  }
}

}  // namespace cub

#pragma once
// The level map: the numbered markers along the path, which of them are locked (a level opens
// once the one before has a star), their stars, the character on the furthest open level and
// its walks, and the click on a marker reported to the rest of the game. One per map scene;
// the stars live in the stored settings (see IMapProgressManager), never in the map.
#include <memory>
#include <vector>

#include "map/map_progress_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace cub {

class MapCamera;
class MapLevel;
class WaypointsMover;

enum class TranslationType { Teleportation = 0, Walk = 1 };
enum class StarsType { Separated = 0, Solid = 1 };

struct LevelReachedEventArgs {
  int Number = 0;
};

class LevelsMap : public eng::Component {
 public:
  /// The markers exist; when set the map refreshes itself each time it is enabled.
  bool IsGenerated = false;
  int Count = 0;  // levels generated
  eng::Ref<cub::WaypointsMover> WaypointsMover;  // carries the character (it sits on the character)
  eng::Ref<MapLevel> CharacterLevel;             // the marker the character stands on
  cub::TranslationType TranslationType = cub::TranslationType::Walk;
  bool StarsEnabled = true;
  cub::StarsType StarsType = cub::StarsType::Separated;
  bool ScrollingEnabled = true;
  eng::Ref<cub::MapCamera> MapCamera;
  bool IsClickEnabled = true;
  /// A click only reports the selection and does not move the character.
  bool IsConfirmationEnabled = false;
  /// Every marker of the scene by Number; rebuilt by each GetMapLevels.
  std::vector<eng::Ref<MapLevel>> MapLevels;

  /// The live map, or null.
  static LevelsMap* Instance();
  /// A marker was clicked (an open one: locked ones raise nothing).
  static eng::Event<const LevelReachedEventArgs&> LevelSelected;
  /// The character has arrived at a marker (not when placed quietly).
  static eng::Event<const LevelReachedEventArgs&> LevelReached;

  /// The store of the levels' stars (the stored settings unless overridden).
  static IMapProgressManager& ProgressManager();
  static void OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> store);

  /// False below 2; otherwise true exactly when the level before has no stored star.
  static bool IsLevelLocked(int number);
  /// Stores the larger of the stored and the given stars (1..3) for an open level; logs and does
  /// nothing for a locked level or a bad star count. Refreshes the live map. For test tools: the
  /// game's win sequence writes the stars itself.
  static void CompleteLevel(int number, int starsCount = 1);
  /// Forgets the stars of every marker of the live map, then Reset.
  static void ClearAllProgress();
  /// Outside the map status the level being played (stored "OpenLevel"), else the largest open
  /// marker number.
  static int GetLastestReachedLevel();
  /// A marker was clicked: raises LevelSelected for an open level when anybody listens; then,
  /// unless confirmation is enabled, sends the character there.
  static void OnLevelSelected(int number);
  /// Teleports or walks the character to a level, as TranslationType says.
  static void GoToLevel(int number);
  static bool IsStarsEnabled();
  static bool GetIsClickEnabled();
  static bool GetIsConfirmationEnabled();
  static void SetStarsEnabled(bool enabled);
  static void SetStarsType(cub::StarsType type);

  /// Every marker of the scene (active ones), ordered by Number; also kept in MapLevels.
  std::vector<MapLevel*> GetMapLevels();
  /// The marker with that number, or null.
  MapLevel* GetLevel(int number);
  /// Each marker's stars and lock from the store.
  void UpdateMapLevels();
  /// UpdateMapLevels, the character quietly on the last open level, the camera on it.
  void Reset();
  /// Moves the character to an open level at once (LevelReached unless quiet); refused with a
  /// log line for a locked one.
  void TeleportToLevel(int number, bool isQuietly);
  /// Walks the character along the path to an open level; refused with a log line for a locked
  /// one, ignored while a walk runs.
  void WalkToLevel(int number);
  /// The largest open marker number (0 without markers).
  int LastUnlockedLevel();
  /// Puts the camera on the character (clamped to the bounds).
  void CenterCameraOnCharacter();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// As at process start: no map, the default store, no listeners (tests).
  static void ResetStatics();

 private:
  void LevelReachedStep(int number);
  void ApplyStarsDisplay();
  eng::Object* Character() const;
};

}  // namespace cub

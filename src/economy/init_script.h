#pragma once
// The player's goods: lives, gems and the stock of the three boosts. The values are process-wide
// (class-level) and survive scene changes; every scene carries one InitScript, which reads them
// from the stored settings when it is made, gives the first launch its gift, and stores them at
// its save points. Every gem and life change is stored and flushed at once; the boost stock is
// stored only when an InitScript is disabled (a scene change) or the application is paused.
//
//   if (InitScript::Gems >= price) InitScript::Instance()->SpendGems(price);
//   InitScript::ChangeItemCount(BoostType::AimBoost, -1);
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace cub {

enum class BoostType : std::int32_t { ExtraSwitchBallsBoost = 0, ColorBallBoost = 1, AimBoost = 2 };

class InitScript : public eng::Component {
 public:
  /// The most recently made instance (no duplicate check), or null.
  static InitScript* Instance();

  // Process-wide goods
  static inline int Lifes = 0;
  static inline int CapOfLife = 5;
  static inline int Gems = 0;
  static inline int AimBoost = 0;
  static inline int ExtraSwitchBallsBoost = 0;
  static inline int ColorBallBoost = 0;
  /// Seconds left until the next life.
  static inline float RestLifeTimer = 0;
  /// Local date and time of the last exit, as economy/date_text.h writes it; empty: none.
  static inline std::string DateOfExit;

  // Regeneration time per life, copied from the settings object when the instance is made
  float TotalTimeForRestLifeHours = 0;
  float TotalTimeForRestLifeMin = 15;
  float TotalTimeForRestLifeSec = 60;

  void AddGems(int count);
  /// Plays "coins" and spends; the caller has checked that enough gems are owned.
  void SpendGems(int count);
  void RestoreLifes();
  /// Adds lives up to the cap.
  void AddLife(int count);
  /// Lives owned, lowered to the cap (and stored) when above it.
  int GetLife();
  /// From the stored count; nothing at 0 lives.
  void SpendLife(int count);
  /// The stock of a boost; an unknown type logs "错误" and counts as 0.
  static int BoostTypeSwitch(BoostType type);
  /// Adds to a boost's stock (negative spends; no lower bound); stored at the next save point.
  static void ChangeItemCount(BoostType type, int count);
  /// A tap on map level `level`: stores "OpenLevel" and sets PlayMenu (the level start panel),
  /// unless a panel or menu is open (`menuOpen`) or the game is not on the map.
  void OnLevelClicked(int level, bool menuOpen);

  /// Stores the goods as a pause of the application does (tests and the program's exit).
  void SaveOnPause();

  void Awake() override;
  void Start() override;
  /// The back key, every frame (ExtraOperation::PressEscape).
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  /// The goods as at process start (tests).
  static void Reset();

 private:
  void StoreBoosts() const;
  void ApplyVolumes();
};

}  // namespace cub

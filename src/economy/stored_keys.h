#pragma once
// Every key of the stored settings, with its type and the value a reader gets when it is
// absent. This is the only file that spells a key: everyone else reads and writes through the
// constants below, so a key cannot be mistyped and an absent value cannot drift between
// readers.
//
//   int lives = keys::Lifes.Get();          // 0 when never written
//   keys::Gems.Set(gems);
//   int stars = keys::LevelStarsCount(7).Get();   // "Level.007.StarsCount"
//
// The store itself (eng::Settings) gives a reader the absent value also when the key holds a
// value of another type, so every key here is read with the one type the table gives it.
#include <array>
#include <string>
#include <string_view>

#include "platform/storage/settings.h"

namespace cub::keys {

/// An int key with the value a reader gets when it is absent. Name is a string_view for the
/// fixed keys and a std::string for the per-level ones.
template <class Name = std::string_view>
struct IntKey {
  Name name;
  int absent = 0;
  int Get() const { return eng::Settings::GetInt(name, absent); }
  void Set(int v) const { eng::Settings::SetInt(name, v); }
  bool Has() const { return eng::Settings::HasKey(name); }
  void Delete() const { eng::Settings::DeleteKey(name); }
};

/// An int key whose absent value is whatever the reader holds already (the boost stock: a
/// missing key keeps the stock as it is).
struct HeldIntKey {
  std::string_view name;
  int Get(int held) const { return eng::Settings::GetInt(name, held); }
  void Set(int v) const { eng::Settings::SetInt(name, v); }
  bool Has() const { return eng::Settings::HasKey(name); }
};

struct FloatKey {
  std::string_view name;
  float absent = 0;
  float Get() const { return eng::Settings::GetFloat(name, absent); }
  void Set(float v) const { eng::Settings::SetFloat(name, v); }
  bool Has() const { return eng::Settings::HasKey(name); }
};

struct TextKey {
  std::string_view name;
  std::string_view absent;
  std::string Get() const { return eng::Settings::GetString(name, absent); }
  void Set(std::string_view v) const { eng::Settings::SetString(name, v); }
  bool Has() const { return eng::Settings::HasKey(name); }
  void Delete() const { eng::Settings::DeleteKey(name); }
};

// ---- goods and first launch (the economy) ---------------------------------------------------
/// First launch done (1).
inline constexpr IntKey<> Lauched{"Lauched", 0};
/// Lives owned.
inline constexpr IntKey<> Lifes{"Lifes", 0};
/// Gems owned.
inline constexpr IntKey<> Gems{"Gems", 0};
/// Aiming guides owned; a missing key keeps the stock held.
inline constexpr HeldIntKey AimBoost{"AimBoost"};
/// Extra-bubble boosts owned; a missing key keeps the stock held.
inline constexpr HeldIntKey ExtraSwitchBallsBoost{"ExtraSwitchBallsBoost"};
/// Rainbow bubbles owned; a missing key keeps the stock held.
inline constexpr HeldIntKey ColorBallBoost{"ColorBallBoost"};
/// Seconds left until the next life.
inline constexpr FloatKey RestLifeTimer{"RestLifeTimer", 0};
/// Local date and time of the last exit, as economy/date_text.h writes it.
inline constexpr TextKey DateOfExit{"DateOfExit", ""};

// ---- sound ----------------------------------------------------------------------------------
/// Music volume, 1.0 (on) or 0.0 (off).
inline constexpr FloatKey Music{"Music", 0};
/// Sound effects on (1) or off (0).
inline constexpr IntKey<> Sound{"Sound", 0};
/// Mutes the level controller's own audio source when 1 (never written by the game).
inline constexpr IntKey<> noSound{"noSound", 0};

// ---- pictures -------------------------------------------------------------------------------
/// Bubbles carry their colour's shape (1, the default) or only the colour (0): the colour-blind
/// symbols. The pictures are painted at start, so a change shows from the next start.
inline constexpr IntKey<> ColourSymbols{"ColourSymbols", 1};

// ---- levels ---------------------------------------------------------------------------------
/// Number of the level being started or played, as the level controller, the panels that track
/// events and the retry panel read it: absent means 1.
inline constexpr IntKey<> OpenLevel{"OpenLevel", 1};
/// The same key as the level data loader, the level start panel, the win panel's level text
/// and the map check read it: absent means 0 (which the loader takes as level 1).
inline constexpr IntKey<> OpenLevelOrZero{"OpenLevel", 0};
/// Furthest unlocked level when the current level was started.
inline constexpr IntKey<> LastLevel{"LastLevel", 0};
/// A level has just been won (1).
inline constexpr IntKey<> Won{"Won", 0};
/// Best stars of a level (0 to 3): "Level.007.StarsCount", "Level.1234.StarsCount".
IntKey<std::string> LevelStarsCount(int level);
/// Best score of a level: "Score7", "Score123" (no padding).
IntKey<std::string> Score(int level);

// ---- daily counters (economy/check_time.h) --------------------------------------------------
/// Date of the last daily reset, as economy/date_text.h writes it; "0" before the first.
inline constexpr TextKey CheckTime{"CheckTime", "0"};
/// Luck-wheel spins left today.
inline constexpr IntKey<> LuckTable{"LuckTable", 3};
/// Gem videos left today.
inline constexpr IntKey<> GemsVideo{"GemsVideo", 5};
/// Both daily counters start a new day at this value.
inline constexpr int kDailyCounterStart = 5;

// ---- services -------------------------------------------------------------------------------
/// User label of the chosen remote configuration alternative.
inline constexpr TextKey userLabel{"userLabel", ""};
/// Analytics account id of the installation.
inline constexpr TextKey account{"account", ""};
/// The back-end's stored account record; absent until the first successful registration.
inline constexpr TextKey zendraUserData{"zendraUserData", ""};

/// The name of every fixed key above (OpenLevel once), for checks that no other file spells one.
inline constexpr std::array<std::string_view, 21> kFixedKeyNames{
    "Lauched", "Lifes", "Gems", "AimBoost", "ExtraSwitchBallsBoost", "ColorBallBoost", "RestLifeTimer",
    "DateOfExit", "Music", "Sound", "noSound", "OpenLevel", "LastLevel", "Won", "CheckTime", "LuckTable",
    "GemsVideo", "userLabel", "account", "zendraUserData", "ColourSymbols"};

}  // namespace cub::keys

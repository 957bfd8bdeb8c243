#pragma once
// The goods a reward grants, by the placement key of the rewarded video that earns it, and the
// two hooks the menus call. A grant is stored and flushed at once (the boost stock too, which
// the goods keeper otherwise stores only at its save points), so a prize survives a kill.
//
//   if (auto reward = RewardLib::ForKey("MainMenuGemsAdd")) RewardLib::Grant(*reward);  // 10 gems
//   RewardLib::Grant({RewardKind::Boost, BoostType::AimBoost, 2});
#include <optional>
#include <string>
#include <string_view>

#include "economy/init_script.h"

namespace cub {

enum class RewardKind { Gems, Boost, Lives };

struct Reward {
  RewardKind kind = RewardKind::Gems;
  BoostType boost = BoostType::ColorBallBoost;  // for RewardKind::Boost
  int count = 0;                                // gems or boosts; a lives reward refills to the cap
  bool operator==(const Reward&) const = default;
};

class RewardLib {
 public:
  // Placement keys of the rewarded videos outside a level.
  static constexpr std::string_view kAdLife = "AdLife";
  static constexpr std::string_view kGemsVideo = "MainMenuGemsAdd";
  static constexpr std::string_view kLuckWheel = "LuckTurnplate";
  static constexpr std::string_view kBoostPrefix = "Boost_";
  /// Gems of one map gem video.
  static constexpr int kGemsVideoGems = 10;

  /// Logs "RewardLib init" (the menu manager calls it when it is made).
  static void Init();
  /// Logs "RewardLib ShowReward" (called when a level is left for the map).
  static void ShowReward();

  /// What a video of the key grants: "AdLife" the lives refill, "MainMenuGemsAdd" 10 gems,
  /// "Boost_<type>" one boost. Nullopt for any other key: their close callbacks do something
  /// else ("LuckTurnplate" spins the wheel, "OpenGift" opens the gift, "LoseContinue" continues).
  static std::optional<Reward> ForKey(std::string_view key);
  /// The placement key of a boost's video ("Boost_AimBoost").
  static std::string BoostKey(BoostType type);

  /// Grants and stores the reward: gems through AddGems, lives through RestoreLifes (both need a
  /// goods keeper), boosts through ChangeItemCount. False (with an error line) when nothing could
  /// be granted: no goods keeper, a count below 1, an unknown boost.
  static bool Grant(const Reward& reward);
};

/// The type's name as the game spells it ("ExtraSwitchBallsBoost", "ColorBallBoost", "AimBoost");
/// a value outside the three prints as its number.
std::string ToString(BoostType type);
/// The type of a name written by ToString; nullopt for any other text.
std::optional<BoostType> BoostTypeNamed(std::string_view name);

}  // namespace cub

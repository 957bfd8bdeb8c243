/*
 * Maps a video's placement key to a reward and grants rewards into the goods held by InitScript.
 * ForKey only describes the reward; Grant changes the goods. Boosts go through static calls and
 * are stored here, while gems and lives need a live InitScript instance, whose own methods do the
 * storing.
 */
#include "economy/reward_lib.h"

#include "economy/stored_keys.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"

namespace cub {
namespace {

constexpr BoostType kBoostTypes[] = {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost,
                                     BoostType::AimBoost};

// Guards against enum values cast from other numbers, which ToString would still print.
bool Known(BoostType type) {
  for (BoostType t : kBoostTypes)
    if (t == type) return true;
  return false;
}

// The stock as the goods keeper holds it, written through now rather than at the next save point.
void StoreBoostStock() {
  keys::AimBoost.Set(InitScript::AimBoost);
  keys::ExtraSwitchBallsBoost.Set(InitScript::ExtraSwitchBallsBoost);
  keys::ColorBallBoost.Set(InitScript::ColorBallBoost);
  eng::Settings::Save();
}

}  // namespace

std::string ToString(BoostType type) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return "ExtraSwitchBallsBoost";
    case BoostType::ColorBallBoost: return "ColorBallBoost";
    case BoostType::AimBoost: return "AimBoost";
  }
  return std::to_string(int(type));
}

// Compares against ToString, so the two spellings cannot drift apart. The number printed for an
// unknown type is not read back.
std::optional<BoostType> BoostTypeNamed(std::string_view name) {
  for (BoostType t : kBoostTypes)
    if (ToString(t) == name) return t;
  return std::nullopt;
}

void RewardLib::Init() { eng::Log::Debug("RewardLib init"); }

void RewardLib::ShowReward() { eng::Log::Debug("RewardLib ShowReward"); }

std::optional<Reward> RewardLib::ForKey(std::string_view key) {
  // The count stays 0 because Grant refills lives without looking at it.
  if (key == kAdLife) return Reward{RewardKind::Lives, BoostType::ColorBallBoost, 0};
  if (key == kGemsVideo) return Reward{RewardKind::Gems, BoostType::ColorBallBoost, kGemsVideoGems};
  // "Boost_AimBoost" gives one AimBoost; a prefix followed by an unknown name falls through to
  // nullopt.
  if (key.starts_with(kBoostPrefix))
    if (auto type = BoostTypeNamed(key.substr(kBoostPrefix.size()))) return Reward{RewardKind::Boost, *type, 1};
  return std::nullopt;
}

std::string RewardLib::BoostKey(BoostType type) { return std::string(kBoostPrefix) + ToString(type); }

bool RewardLib::Grant(const Reward& reward) {
  // Boosts are handled before the instance is looked up, so they can be granted with no goods
  // keeper in the scene.
  if (reward.kind == RewardKind::Boost) {
    if (!Known(reward.boost) || reward.count < 1) {
      eng::Log::Error("RewardLib: no boost to grant ({} x{})", ToString(reward.boost), reward.count);
      return false;
    }
    InitScript::ChangeItemCount(reward.boost, reward.count);
    // ChangeItemCount alone alters just the values in memory, so the stock is written out before
    // success is reported.
    StoreBoostStock();
    return true;
  }
  InitScript* goods = InitScript::Instance();
  if (!goods) {
    eng::Log::Error("RewardLib: no goods keeper in the scene; the reward is not granted");
    return false;
  }
  if (reward.kind == RewardKind::Lives) {
    goods->RestoreLifes();
    return true;
  }
  if (reward.count < 1) {
    eng::Log::Error("RewardLib: no gems to grant (x{})", reward.count);
    return false;
  }
  goods->AddGems(reward.count);
  return true;
}

}  // namespace cub

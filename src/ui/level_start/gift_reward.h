#pragma once
// The level start panel's gift box: what a drawn value 0..99 gives, and granting it. Boosts go
// to the stock (stored at the goods' next save point), gems are stored at once; either way the
// gain notice shows what was won.
//
//   GrantGift(GiftFor(eng::Random::Range(0, 100)));
#include <cstdint>

namespace cub {

enum class BoostType : std::int32_t;

struct GiftReward {
  bool gems = false;  // gems instead of a boost
  BoostType boost{};  // the boost, when not gems
  int count = 0;
  bool operator==(const GiftReward&) const = default;
};

/// The reward of a drawn value (0..99; values outside count as the nearest end).
GiftReward GiftFor(int drawn);

/// Adds the reward to the player's goods and opens the gain notice for it.
void GrantGift(const GiftReward& reward);

}  // namespace cub

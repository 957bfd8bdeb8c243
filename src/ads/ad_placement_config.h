#pragma once
// Placement records of a placement queue: one placement id of one network and its load state.
#include <string>

namespace cub {

enum class AdType { INTERSTITIAL = 0, REWARD_AD = 1 };

struct AdPlacementConfig {
  std::string adID;
  std::string placementID;
  AdType type = AdType::INTERSTITIAL;
};

struct AdPlacementInstance {
  AdPlacementConfig config;
  bool loaded = false;
  bool loading = false;
};

}  // namespace cub

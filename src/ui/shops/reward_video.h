#pragma once
// The one way the shops, the wheel and the map's gem button ask for a rewarded video: through
// the ad facade, refusing with the small notice's no-video message when none is ready.
//
//   ShowRewardVideo(RewardLib::kAdLife, [] { RewardLib::Grant(*RewardLib::ForKey(RewardLib::kAdLife)); });
#include <functional>
#include <string_view>

namespace cub {

/// Whether the ad facade has a rewarded video ready (false without a facade).
bool RewardVideoReady();

/// Shows a rewarded video for the placement key; `onReward` runs on the main thread from its
/// close callback, which comes only once the reward was earned (never for a video closed early
/// or one that fails to show). No video ready: the no-video notice opens and it returns false.
bool ShowRewardVideo(std::string_view key, std::function<void()> onReward);

}  // namespace cub

#pragma once
// How a stand-in ad SDK behaves in a run, shared by the mediation SDK and the network SDKs: fill,
// no fill, slow fill, load failure, show failure, or a rewarded video the viewer closes before
// the reward is earned; and the timeline's lengths.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

enum class AdFillMode { Fill, NoFill, Slow, Fail, ShowFail, EarlyClose };

/// The names of --ads MODE: "fill", "nofill", "slow", "fail", "show-fail", "early-close".
std::optional<AdFillMode> ParseAdFillMode(std::string_view name);
std::string_view AdFillModeName(AdFillMode mode);

struct StandInAdSettings {
  AdFillMode mode = AdFillMode::Fill;
  double loadSeconds = 1.0;          // a load that fills or fails
  double slowLoadSeconds = 15.0;     // a load in the slow mode
  double videoSeconds = 6.0;         // a rewarded video's countdown until the reward is earned
  double interstitialCloseSeconds = 2.0;  // an interstitial's close button appears after this
  // Headless there is no viewer to tap close: the ad closes itself this long after its close
  // button appears (and in the early-close mode, at half the countdown).
  double autoCloseSeconds = 0.5;
  bool autoClose = true;

  /// How long a load takes before it ends, with an ad or without one.
  double LoadTime() const { return mode == AdFillMode::Slow ? slowLoadSeconds : loadSeconds; }
  /// Whether a load ends with an ad (no fill and a load failure end without one).
  bool LoadFills() const { return mode != AdFillMode::NoFill && mode != AdFillMode::Fail; }

  /// base with the fields present in j (keys "mode", "loadSeconds", ...); a bad mode or a
  /// negative time throws std::invalid_argument naming the key.
  static StandInAdSettings FromJson(const nlohmann::json& j, StandInAdSettings base);
  static StandInAdSettings FromJson(const nlohmann::json& j) { return FromJson(j, StandInAdSettings{}); }
};

}  // namespace eng

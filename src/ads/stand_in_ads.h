#pragma once
// The stand-in ad setup of a run, from the content file Data/StandInAds.json: how the stand-in
// mediation SDK behaves ("sdk") and, for a run given --ads MODE, the ad networks the facade uses
// when no remote configuration is asked for ("offlineConfig", one game configuration record).
#include <map>
#include <optional>
#include <string>

#include "platform/host/mediation_sdk.h"

namespace cub {

struct StandInAdSetup {
  eng::StandInAdSettings sdk;
  /// The ad networks' stand-ins ("networks": "admob", "facebook", "unity"), each the "sdk"
  /// settings with the fields it gives.
  std::map<std::string, eng::StandInAdSettings> networks;
  std::optional<std::string> offlineConfig;  // {"configs":[record]} as the configuration reader takes it
};

/// Reads the content file (defaults when it is missing); mode, when given, overrides every
/// "mode" in it.
/// A malformed file throws std::invalid_argument with the reason.
StandInAdSetup ReadStandInAdSetup(const std::optional<eng::AdFillMode>& mode);

/// The ad components every run has: the ad screen, the status interstitials, the watch for
/// returns to the foreground, and the quit ad when the ad content places it.
void PlaceAdComponents();

/// Registers the facade for the remote configuration's ad section, sets up the stand-in SDK and
/// creates the ad screen; with --ads MODE the facade also builds its chain at once from the
/// offline configuration, so a run without a server has ads too. With a player at the screen
/// (a window that no bot or script drives) an ad waits for its close button instead of closing
/// itself. Returns false (with the reason on stderr) for a bad file.
bool StartAds(const std::optional<std::string>& modeName, bool playerAtTheScreen);

}  // namespace cub

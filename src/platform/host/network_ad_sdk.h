#pragma once
// Stand-in for one ad network's SDK ("admob", "facebook", "unity"), as the own ad service's
// records select them. Unlike the mediation SDK it loads placement by placement: each placement
// id is loaded on request, takes its time, and is used up by a show. It behaves per run like the
// mediation stand-in (StandInAdSettings: fill, no fill, slow, load failure, show failure, early
// close) and raises every event on its own worker thread; its clock is the game's (Advance).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/full_screen_ad.h"
#include "platform/host/sdk_events.h"
#include "platform/host/stand_in_ad_settings.h"

namespace eng {

enum class NetworkAdKind { Interstitial, Rewarded };

/// What the network's events reach; every callback is optional and runs on the SDK's thread.
struct NetworkAdEvents {
  std::function<void(NetworkAdKind, const std::string& placement)> loaded;
  std::function<void(NetworkAdKind, const std::string& placement, int code, const std::string& message)> loadFailed;
  std::function<void(NetworkAdKind, const std::string& placement)> opened;
  std::function<void(NetworkAdKind, const std::string& placement, int code, const std::string& message)> showFailed;
  std::function<void(const std::string& placement)> rewarded;
  std::function<void(NetworkAdKind, const std::string& placement)> closed;
};

class NetworkAdSdk {
 public:
  static constexpr int kNoFillCode = 3;
  static constexpr int kLoadFailCode = 2;
  static constexpr int kShowFailCode = 4;

  NetworkAdSdk(std::string network, StandInAdSettings settings);
  ~NetworkAdSdk();

  /// Starts the SDK for an application id (the unity network's game id, ...).
  void Initialize(const std::string& appID);
  void SetEvents(NetworkAdEvents events);

  /// Loads one placement; nothing while it is loading or loaded.
  void Load(NetworkAdKind kind, const std::string& placement);
  bool IsReady(NetworkAdKind kind, const std::string& placement) const;
  /// Shows a loaded placement (which is then used up); show failed when it is not loaded or
  /// another ad is on screen.
  void Show(NetworkAdKind kind, const std::string& placement);

  void TapClose();
  std::optional<AdScreenState> Screen() const;
  /// Runs the clock forward (main thread, once a frame).
  void Advance(double seconds);
  /// Waits until every event raised so far has been delivered.
  void Drain() { events_.Drain(); }

  const std::string& network() const { return network_; }
  bool initialized() const { return initialized_; }
  const StandInAdSettings& settings() const { return settings_; }
  /// Every load started, in order, with the clock's time (seconds since the SDK was made).
  const std::vector<std::pair<double, std::string>>& loadsStarted() const { return loadsStarted_; }

 private:
  using Key = std::pair<NetworkAdKind, std::string>;
  template <class F> void Raise(F&& deliver) { events_.Raise(std::forward<F>(deliver)); }
  void Close();

  std::string network_;
  StandInAdSettings settings_;
  bool initialized_ = false;
  double now_ = 0;
  std::map<Key, double> loading_;  // the time each load ends
  std::set<Key> ready_;
  std::optional<FullScreenAd> showing_;
  std::string showingPlacement_;
  std::vector<std::pair<double, std::string>> loadsStarted_;
  SdkEvents<NetworkAdEvents> events_;  // last: its worker is joined before the fields above go
};

}  // namespace eng

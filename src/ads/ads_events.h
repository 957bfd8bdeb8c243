#pragma once
// AdsEvents: interstitials on status entries. It listens to every status entry (the status
// hook, GameStateBase::ChangeState) and counts the entries of each listed status; on every n-th
// one it shows an interstitial with the placement key "GameState_<status>" when one is ready.
// The list is content, Data/Ads.json ("adsEvents"): assets/Data/README.md. One instance per
// process; it survives scene changes.
//
// Never over the first level's start (the statuses from its start panel to the end of its
// tutorial), and never while another ad is on screen: those entries still count.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/singleton_component.h"
#include "flow/game_state.h"
#include "platform/core/event.h"

namespace cub {

/// One entry of the status interstitial list.
struct AdItem {
  GameState gameEvent = GameState::Map;
  std::string adType;   // kept as written; the flow shows interstitials whatever it says
  int callsTreshold = 0;  // show on every n-th entry; 0 never
  int calls = 0;          // entries counted since the program started
};

/// The ad content of Data/Ads.json.
struct AdsContent {
  static constexpr std::string_view kAssetPath = "Data/Ads";
  std::vector<AdItem> adsEvents;
  bool quitAd = false;  // place the quit ad (QuitAd) at start

  /// Reads the asset; a bad entry logs an error naming it and is left out, an unreadable file
  /// logs an error and gives no entries.
  static AdsContent Load();
  static AdsContent FromText(std::string_view json);
};

class AdsEvents : public SingletonComponent<AdsEvents> {
 public:
  static constexpr std::string_view kSingletonName = "AdsEvents";

  /// The list the entries are counted in (the game sets it from Data/Ads.json at start).
  std::vector<AdItem> items;

  void OnEnable() override;
  void OnDisable() override;

  /// One status entry, as the hook reports it.
  void OnChangeState(GameState state);

 private:
  std::optional<eng::Event<GameState>::Id> subscription_;
};

/// Whether an interstitial would cover the first level's start in this status.
bool IsFirstLevelStart(GameState state);

}  // namespace cub

/*
 * Turns JSON text into a list of statuses with thresholds, then counts status changes against such
 * a list and asks the ad manager for an interstitial when a count reaches a multiple of its
 * threshold. Parsing drops a bad entry with a log line and carries on with the rest. While the
 * component is enabled, each change arrives in OnChangeState, which keeps its counters inside the
 * items themselves.
 */
#include "ads/ads_events.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "economy/stored_keys.h"
#include "flow/game_state_base.h"
#include "platform/core/log.h"
#include "platform/host/host_sdks.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

// Walks the enum by number, so it relies on the statuses running from 0 to WaitForTarget2; one
// placed after that would not be found.
std::optional<GameState> StateNamed(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(GameState::WaitForTarget2); ++i)
    if (ToString(static_cast<GameState>(i)) == name) return static_cast<GameState>(i);
  return std::nullopt;
}

std::optional<AdItem> ReadItem(const nlohmann::json& j, std::size_t index) {
  const auto bad = [index](const std::string& why) {
    eng::Log::Error("{}: adsEvents entry {} left out: {}", AdsContent::kAssetPath, index, why);
    return std::nullopt;
  };
  if (!j.is_object()) return bad("not an object");
  const auto event = j.find("gameEvent");
  if (event == j.end() || !event->is_string()) return bad("\"gameEvent\" must be a status name");
  const auto state = StateNamed(event->get<std::string>());
  if (!state) return bad("unknown status \"" + event->get<std::string>() + "\"");
  const auto threshold = j.find("callsTreshold");
  if (threshold == j.end() || !threshold->is_number_integer() || threshold->get<int>() < 0)
    return bad("\"callsTreshold\" must be a whole number >= 0");
  AdItem item;
  item.gameEvent = *state;
  item.callsTreshold = threshold->get<int>();
  if (const auto type = j.find("adType"); type != j.end() && type->is_string()) item.adType = type->get<std::string>();
  return item;
}

}  // namespace

AdsContent AdsContent::FromText(std::string_view text) {
  AdsContent content;
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    eng::Log::Error("{}: not a JSON object; no status interstitials", kAssetPath);
    return content;
  }
  if (const auto list = j.find("adsEvents"); list != j.end()) {
    if (!list->is_array()) {
      eng::Log::Error("{}: \"adsEvents\" must be a list; no status interstitials", kAssetPath);
    } else {
      // The index is the position in the source list, so a logged number still matches the file
      // after earlier entries were dropped.
      for (std::size_t i = 0; i < list->size(); ++i)
        if (auto item = ReadItem((*list)[i], i)) content.adsEvents.push_back(std::move(*item));
    }
  }
  if (const auto quit = j.find("quitAd"); quit != j.end()) {
    if (quit->is_boolean()) content.quitAd = quit->get<bool>();
    else eng::Log::Error("{}: \"quitAd\" must be true or false", kAssetPath);
  }
  return content;
}

AdsContent AdsContent::Load() {
  const auto text = eng::Assets::LoadText(kAssetPath);
  if (!text) {
    eng::Log::Error("{}: unreadable; no status interstitials", kAssetPath);
    return {};
  }
  return FromText(*text);
}

bool IsFirstLevelStart(GameState state) {
  const bool starting = state == GameState::PlayMenu || state == GameState::WaitForPopup ||
                        state == GameState::PrePlayBanner || state == GameState::Tutorial;
  return starting && keys::OpenLevel.Get() == 1;
}

void AdsEvents::OnEnable() {
  // A second subscription would count every status entry twice.
  if (subscription_) return;
  subscription_ = GameStateBase::ChangeState.Subscribe(ref<AdsEvents>(), [this](GameState s) { OnChangeState(s); });
}

void AdsEvents::OnDisable() {
  if (subscription_) GameStateBase::ChangeState.Unsubscribe(*subscription_);
  subscription_.reset();
}

void AdsEvents::OnChangeState(GameState state) {
  for (AdItem& item : items) {
    if (item.gameEvent != state) continue;
    // Counted before the checks below, so a blocked entry uses up its turn: with a threshold of 3
    // and the third entry blocked, the next chance is the sixth.
    ++item.calls;
    // The zero test has to come first, as it keeps the remainder from dividing by zero.
    if (item.callsTreshold == 0 || item.calls % item.callsTreshold != 0) continue;
    if (IsFirstLevelStart(state) || eng::HostSdks::AdOnScreen()) continue;
    AdManager* ads = AdManager::Instance();
    if (ads && ads->canShowInterstitialAd())
      ads->ShowInterstitialWithKey(std::make_shared<AdShowListener>(), "GameState_" + ToString(state));
  }
}

}  // namespace cub

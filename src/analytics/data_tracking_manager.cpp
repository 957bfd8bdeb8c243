/*
 * Passes the game's events to the usage analytics SDK, the attribution SDK and an optional host
 * plugin. Init starts the session and opens the plugin before it sends the first event, so that
 * event can reach all of them. An empty attribution key keeps events from the attribution SDK, and
 * a plugin that could not be opened is skipped.
 */
#include "analytics/data_tracking_manager.h"

#include <random>

#include "config/device_utils.h"
#include "config/main_thread_dispatcher.h"
#include "economy/stored_keys.h"
#include "platform/core/log.h"
#include "platform/host/attribution_sdk.h"
#include "platform/host/host_classes.h"
#include "platform/host/host_sdks.h"
#include "platform/host/usage_analytics_sdk.h"

namespace cub {
namespace {

// A new account id: a random GUID as 32 lower-case hex digits, from the system's entropy (not
// the game's seeded source, whose sequence the levels rely on).
std::string NewAccountId() {
  std::random_device rd;
  std::string out;
  static constexpr char kHex[] = "0123456789abcdef";
  // Eight draws of 32 bits give eight digits each, highest first: a draw of 0x2A adds "0000002a".
  for (int i = 0; i < 8; ++i) {
    const unsigned v = rd();
    for (int s = 28; s >= 0; s -= 4) out.push_back(kHex[(v >> s) & 0xF]);
  }
  return out;
}

}  // namespace

void DataTrackingManager::AwakeValidly() {
  // The SDK calls back on its own thread; the dispatcher (made here, on the main thread) brings
  // the news to the main thread.
  MainThreadDispatcher::Instance();
  eng::HostSdks::Analytics().SetSessionListener([](const std::string& session) {
    // The session id is captured by value because the action runs later, after the listener's
    // argument may be gone.
    MainThreadDispatcher::Enqueue(std::function<void()>([session] {
      eng::Log::Debug("analytics session started: {}", session);
    }));
  });
}

void DataTrackingManager::Init(const std::string& talkingDataKey, const std::string& channelID,
                               const std::string& /*appFlyersKey: not used*/) {
  auto& analytics = eng::HostSdks::Analytics();
  analytics.SetLogEnabled(true);
  analytics.SetExceptionReportEnabled(true);
  analytics.StartSession(talkingDataKey, channelID);
  if (!attributionKey.empty()) eng::HostSdks::Attribution().Start(attributionKey, channelID);
  initPlugins();
  // Comes after the session start and initPlugins; sent earlier, it would miss the plugin.
  trackEvent("EnterGame");
  UpdateUserLabel();
}

void DataTrackingManager::Init(const AppConfig& appConfig) {
  appConfig_ = appConfig;
  const LocalizedConfig* entry = appConfig_->GetLocalizedConfig();
  // With no localized entry the session still starts, with an empty key.
  Init(entry ? entry->talkingDataKey : "", "default", appConfig_->appFlyersKey);
}

void DataTrackingManager::initPlugins() {
  firebasePlugin_ = eng::OpenHostClass(eng::kAnalyticsPluginClass);
  // A null plugin is allowed, so each use of it is guarded.
  if (firebasePlugin_) firebasePlugin_->CallStatic("init", {eng::HostArg("UnityPlayerActivity")});
}

void DataTrackingManager::UpdateUserLabel() {
  const std::string label = GameUtils::GetUserLabel();
  // Needs initPlugins to have run; before that, or with an empty label, nothing is sent.
  if (!label.empty() && firebasePlugin_) firebasePlugin_->CallStatic("setUserProperty", {label, "UserABTag"});
}

// No parameters and an empty map are different cases: without parameters the event goes out plain
// and the plugin gets a null second argument, while an empty map still sends the user label and
// its JSON text. The attribution SDK gets only the name.
void DataTrackingManager::trackEvent(const std::string& eventName, const std::optional<OrderedStringMap>& parameters) {
  const std::string json = parameters ? GameUtils::DictionaryToJson(*parameters) : "";
  eng::Log::Debug("+++++++++++++++++++++trackEvent:{}, jsonParams:{}", eventName, json);
  auto& analytics = eng::HostSdks::Analytics();
  if (parameters) analytics.TrackEvent(eventName, GameUtils::GetUserLabel(), *parameters);
  else analytics.TrackEvent(eventName);
  if (!attributionKey.empty()) eng::HostSdks::Attribution().TrackEvent(eventName);
  if (firebasePlugin_)
    firebasePlugin_->CallStatic("logEvent", {eventName, parameters ? eng::HostArg(json) : std::nullopt});
}

// Takes the device id first, then the stored account, and makes a new id only when both are empty.
// The new id is stored so that later logins find it again; a device id is used without being
// stored.
void DataTrackingManager::trackingLogin() {
  std::string account = DeviceUtils::getDeviceIdfa();
  if (account.empty()) account = keys::account.Get();
  if (account.empty()) {
    account = NewAccountId();
    keys::account.Set(account);
  }
  eng::Log::Debug("tracking login:{}", account);
  eng::HostSdks::Attribution().TrackLogin(account);
}

void DataTrackingManager::OnDestroy() {
  // A duplicate component that is being destroyed must not end the session the real instance is
  // still using.
  if (!isSingletonInstance()) return;
  eng::HostSdks::Analytics().EndSession();
  eng::Log::Debug("onDestroy");
}

}  // namespace cub

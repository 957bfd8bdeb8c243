#pragma once
// ConfigManager<T>: downloads the remote configuration document, keeps retrying every 5 s of
// game time until one arrives and reads, picks this installation's alternative (the stored
// label, else a weighted draw), stores the pick's label and tells OnConfigLoadedEvent once.
//
// A document that cannot be read, or offers no alternative, counts as a failed attempt and is
// retried like a failed transfer (the game would otherwise stay for the whole run with an empty
// configuration marked as loaded).
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/game_config_group.h"
#include "config/game_utils.h"
#include "config/log_text.h"
#include "economy/stored_keys.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"
#include "platform/net/pending_get.h"
#include "platform/net/url_encoding.h"
#include "platform/storage/settings.h"

namespace cub {

template <class T>
class ConfigManager : public std::enable_shared_from_this<ConfigManager<T>> {
 public:
  static constexpr float kRetrySeconds = 5;

  /// The loader for T, created on first use.
  static ConfigManager& Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::shared_ptr<ConfigManager>(new ConfigManager());
    return *slot;
  }
  /// Forgets the loader (a running loading sequence finishes on the old one) (tests).
  static void Reset() { Slot().reset(); }

  /// Keeps the URL (a format text: {0} the application version, {1} Unix milliseconds), adds
  /// the callback and starts loading as a timed sequence on host.
  void Init(eng::Component& host, std::string remoteURL, std::function<void(const T&)> onConfigLoaded) {
    host_ = host.ref<eng::Component>();
    remoteURL_ = std::move(remoteURL);
    if (onConfigLoaded) OnConfigLoadedEvent.Subscribe(std::move(onConfigLoaded));
    host.StartSequence(LoadingSequence(this->shared_from_this()));
  }

  /// The chosen alternative, or a fresh T with its defaults before one is loaded.
  T GetConfig() const { return config_.value_or(T{}); }
  bool configLoaded() const { return configLoaded_; }
  /// Download attempts started so far.
  int attempts() const { return attempts_; }

  /// Called once with the chosen alternative.
  eng::Event<const T&> OnConfigLoadedEvent;

 private:
  ConfigManager() = default;
  static std::shared_ptr<ConfigManager>& Slot() {
    static std::shared_ptr<ConfigManager> slot;
    static const eng::ResetOnNewProcess reset{"ConfigManager", [] { Slot().reset(); }};
    return slot;
  }

  static eng::Co LoadingSequence(std::shared_ptr<ConfigManager> self) {
    while (!self->configLoaded_) {
      co_await DownloadAttempt(self);
      if (!self->configLoaded_) co_await eng::Seconds(kRetrySeconds);
    }
    if (!self->OnConfigLoadedEvent.Empty() && self->config_) self->OnConfigLoadedEvent.Invoke(*self->config_);
  }

  static eng::Co DownloadAttempt(std::shared_ptr<ConfigManager> self) {
    ++self->attempts_;
    std::optional<std::string> url = self->FormatUrl();
    if (!url) co_return;
    eng::Log::Debug("config url:{}", *url);
    eng::HttpRequest request;
    request.url = *url;
    auto get = eng::StartPendingGet(request);
    auto done = eng::Until([get] { return get->done; });
    co_await done;
    const eng::HttpResult& r = get->result;
    if (r.Failed()) {
      eng::Log::Debug("config download failed: {}", r.TransferFailed() ? r.error : "HTTP " + std::to_string(r.status));
      self->configLoaded_ = false;
      co_return;
    }
    eng::Log::Debug("{}", LoggableText(r.body));
    auto group = GameConfigGroup<T>::Parse(r.body);
    if (!group) {
      eng::Log::Debug("config document unreadable or without alternatives; retrying");
      self->configLoaded_ = false;
      co_return;
    }
    self->configLoaded_ = true;
    self->group_ = std::move(*group);
    const std::string stored = GameUtils::GetUserLabel();
    eng::Log::Debug("UserLabel:{}", stored);
    self->config_ = self->group_.GetConfigByLabel(stored);
    const std::string label = self->config_->getUserLabel();
    keys::userLabel.Set(label);
    eng::Settings::Save();  // the pick must survive a crash, or the next start draws again
    eng::Log::Debug("UserLabel:{}", label);
    co_await eng::NextFrame();
  }

  std::optional<std::string> FormatUrl() const {
    try {
      return fmt::format(fmt::runtime(remoteURL_), eng::PercentEncode(eng::Device::ApplicationVersion()),
                         GameUtils::CurrentTimeMillis());
    } catch (const fmt::format_error&) {
      eng::Log::Error("config url format text is not usable: {}", remoteURL_);
      return std::nullopt;
    }
  }

  eng::Ref<eng::Component> host_;
  std::string remoteURL_;
  std::optional<T> config_;
  GameConfigGroup<T> group_;
  bool configLoaded_ = false;
  int attempts_ = 0;
};

}  // namespace cub

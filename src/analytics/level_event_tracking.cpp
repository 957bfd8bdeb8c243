/*
 * Sends a "GameStart" analytics event with the stored open level when a status change reports the
 * level start banner. Install keeps its subscription id in process-wide state, where 0 means not
 * subscribed, so a second Install does nothing.
 */
#include "analytics/level_event_tracking.h"

#include <string>

#include "analytics/data_tracking_manager.h"
#include "economy/stored_keys.h"
#include "flow/game_state_base.h"
#include "platform/core/process_state.h"

namespace cub {
namespace {

struct TrackingState {
  int subscription = 0;
};

TrackingState& S() {
  static TrackingState s;
  return s;
}

const eng::ResetOnNewProcess kReset{"LevelEventTracking", [] { S() = {}; }};

void Send(const char* event) {
  // Without a tracking manager the event is dropped, not kept for later.
  if (auto* tracking = DataTrackingManager::Instance())
    tracking->trackEvent(event, OrderedStringMap{{"level", std::to_string(keys::OpenLevel.Get())}});
}

void OnStatus(GameState state) {
  if (state == GameState::PrePlayBanner) Send("GameStart");
}

}  // namespace

void LevelEventTracking::Install() {
  if (!S().subscription) S().subscription = GameStateBase::ChangeState.Subscribe(&OnStatus);
}

void LevelEventTracking::Uninstall() {
  if (S().subscription) GameStateBase::ChangeState.Unsubscribe(S().subscription);
  // Back to 0, so that a later Install can subscribe again.
  S().subscription = 0;
}

}  // namespace cub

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
  bool ended = false;  // the level's win or loss was sent; the next start sends again
};

TrackingState& S() {
  static TrackingState s;
  return s;
}

const eng::ResetOnNewProcess kReset{"LevelEventTracking", [] { S() = {}; }};

void Send(const char* event) {
  if (auto* tracking = DataTrackingManager::Instance())
    tracking->trackEvent(event, OrderedStringMap{{"level", std::to_string(keys::OpenLevel.Get())}});
}

void OnStatus(GameState state) {
  switch (state) {
    case GameState::PrePlayBanner:
      S().ended = false;
      Send("GameStart");
      break;
    case GameState::WinProccess:
      if (!S().ended) Send("GameWin");
      S().ended = true;
      break;
    case GameState::OutOfMoves:
      Send("OutOfMoves");
      break;
    case GameState::GameOver:
      if (!S().ended) Send("GameOver");
      S().ended = true;
      break;
    default:
      break;
  }
}

}  // namespace

void LevelEventTracking::Install() {
  if (!S().subscription) S().subscription = GameStateBase::ChangeState.Subscribe(&OnStatus);
}

void LevelEventTracking::Uninstall() {
  if (S().subscription) GameStateBase::ChangeState.Unsubscribe(S().subscription);
  S().subscription = 0;
}

}  // namespace cub

// The bubble's hops between the launcher boxes. They are tweens, so the per-frame box logic is
// kept off a bubble in motion by Square::waitForAnim, which the hops set and their arrival
// clears.
#include "field/bouncer.h"

#include "field/ball.h"
#include "field/field_host.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"

namespace cub {

namespace {
constexpr float kHopSeconds = 0.3f;
constexpr float kInstantSeconds = 0.00001f;  // the win sequence's hops: there at once
}  // namespace

void bouncer::bounceTo(eng::Vec3 position) {
  switch (GameEvent::GameStatus()) {
    case GameState::WinProccess:
      eng::tween::Move(object(), position, kInstantSeconds).SetEase(eng::Ease::Linear);
      break;
    case GameState::Playing:
      Square::waitForAnim = true;
      eng::tween::Move(object(), position, kHopSeconds)
          .SetEase(eng::Ease::Linear)
          .OnComplete([] { Square::waitForAnim = false; });
      break;
    default:
      break;
  }
}

void bouncer::bounceToCatapult(eng::Vec3 position) {
  Square::waitForAnim = true;
  eng::Vec3 from = transform().position();
  // Up and over: through the point halfway across at the launcher box's height.
  eng::Vec3 over{from.x + (position.x - from.x) * 0.5f, position.y, from.z};
  eng::Vec3 to{position.x, position.y, 0};
  auto self = ref<bouncer>();
  std::vector<eng::Vec3> path{over, to};
  eng::tween::Path(object(), std::move(path), kHopSeconds).OnComplete([self] {
    if (auto* b = self.get()) b->newBall();
  });
}

void bouncer::newBall() {
  if (auto* ball = object().GetComponent<Ball>()) ball->newBall = true;
  Square::waitForAnim = false;
  if (auto* host = FieldHost::Current())
    if (auto* box = host->boxCatapults.get()) box->CheckAimBoost();
}

}  // namespace cub

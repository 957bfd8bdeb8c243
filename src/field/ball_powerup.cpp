// Power-ups and shells: a bubble's power-up runs once and hands its blast to the level
// controller; a placed plain bubble sets off its power-up neighbours and opens shells nearby.
#include <algorithm>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/field_host.h"
#include "field/item_kind.h"
#include "field/square.h"
#include "field/wait_for_destroy_component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace cub {

namespace {
constexpr int kFireRadius = 2;
constexpr int kTripleRadius = 1;
constexpr float kShellReach = 1.0f;
}  // namespace

void Ball::ExecutePowerUp(Action callback) {
  FieldHost* host = FieldHost::Current();
  if (executed || !square || !host) {
    if (callback) callback();
    return;
  }
  executed = true;
  auto self = ref<Ball>();
  // GROW and WATER destroy their own bubble once their sequence reports done.
  auto thenDestroySelf = [self, callback] {
    if (callback) callback();
    if (Ball* b = self.get()) b->DestroyPlain();
  };
  switch (powerUp) {
    case Powerups::FIRE:
      DestroyPrefabs();
      host->DestroyAround(this, kFireRadius, Powerups::FIRE, std::move(callback));
      break;
    case Powerups::GROW:
      host->GrowEffectPub(this, thenDestroySelf);
      break;
    case Powerups::WATER:
      host->DestroyLine(WaterStartBall(), true, thenDestroySelf);
      break;
    case Powerups::TRIPLE:
      host->DestroyAround(this, kTripleRadius, Powerups::TRIPLE, std::move(callback));
      break;
    case Powerups::NONE:
      if (callback) callback();
      break;
  }
}

Ball* Ball::WaterStartBall() {
  FieldHost* host = FieldHost::Current();
  creatorBall* grid = creatorBall::Instance();
  Square* own = square.get();
  bool justShot = host && host->newBall.get() == &object();
  if (!grid || !own || !justShot || own->row == 0) return this;
  const int r = own->row, c = own->col;
  const int probes[][2] = {{r - 1, c}, {r - 1, c + 1}, {r - 1, c + 2}, {r - 1, c - 2}, {r, c + 1}, {r, c - 1}};
  for (auto& p : probes)
    if (Square* sq = grid->GetSquare(p[0], p[1]); sq && sq->Busy()) return sq->Busy();
  // None of the probed cells holds a bubble: the wave starts at the water bubble's own cell, as
  // it does for a bubble in row 0, rather than at an empty cell with no bubble to start from.
  return this;
}

void Ball::ExecutPowerupsAround(Action callback) {
  auto self = ref<Ball>();
  ExecutePowerUp([self, callback] {
    Ball* b = self.get();
    const ItemKind* kind = b ? b->itemKind() : nullptr;
    if (!b || !kind || kind->itemType != ItemTypes::Simple) {
      if (callback) callback();
      return;
    }
    std::vector<Ball*> extras;
    for (auto& nr : b->nearBalls) {
      Ball* n = nr.get();
      if (!n || n == b || n->destroyed || !n->itemKind() || n->itemKind()->itemType != ItemTypes::Extra) continue;
      if (std::find(extras.begin(), extras.end(), n) == extras.end()) extras.push_back(n);
    }
    if (extras.empty()) {
      if (callback) callback();
      return;
    }
    for (Ball* n : extras) {
      if (!n->object().GetComponent<WaitForDestroyComponent>()) n->object().AddComponent<WaitForDestroyComponent>();
      n->ExecutePowerUp(callback);
    }
  });
}

void Ball::CheckNearBreakable() {
  for (Ball* b : ball_detail::BallsInCircle(world(), position(), kShellReach)) {
    const ItemKind* k = b->itemKind();
    if (!k || k->itemType != ItemTypes::Breakable) continue;
    if (eng::Vec2::Distance(position(), b->position()) <= kShellReach) b->OpenBreakableBall();
  }
  if (colorBoost) DestroyPlain();
}

void Ball::OpenBreakableBall() {
  const ItemKind* kind = _itemKind;
  if (!kind || kind->appearBallAfterDestroyNum <= 0) {
    DestroyPlain();
    return;
  }
  if (const ItemKind* next = kind->GetNextBallAfterDestroy()) {
    if (next->color == ItemColor::random) {
      DestroyPrefabs();
      if (auto* cm = object().GetComponent<ColorManager>()) cm->ChangeRandomColor();
    } else {
      SetItemKind(*next);
    }
  }
  // The bubble stays in the field: it no longer holds the blocker, or a level whose last shot
  // opened a shell could never end.
  ball_detail::LeaveDestroyingBalls(*this);
  ball_detail::RemovePendingMarker(object());
}

void Ball::ResetPrefab() {
  DestroyPrefabs();
  if (auto* cm = object().GetComponent<ColorManager>()) cm->SetColor(originalColor);
}

}  // namespace cub

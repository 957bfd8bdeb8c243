/*
 * Builds small levels and drives single shots through them: a shot settles the level, recolours
 * the waiting bubble, then presses and releases at one point, after which the caller waits for
 * rest. Bursts are recorded through the static Ball::OnDestroy event, so a log must exist before
 * the shot it measures.
 */
#include "scenarios/shot_helpers.h"

#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/scenario.h"

namespace cub::test {

std::string ShotLevel(const std::vector<std::string>& rows, int moves) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                  "\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
  for (const auto& r : rows) t += r + "\n";
  // Pads to the 70 rows declared in SIZE: three given rows get 67 empty ones.
  for (std::size_t i = rows.size(); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

eng::Vec2 CellPos(Scenario& s, int row, int col) {
  Square* sq = s.grid().GetSquare(row, col);
  // A missing cell gives (0, 0), not a failure.
  return sq ? eng::Vec2(sq->transform().position()) : eng::Vec2{};
}

Ball* ReadyBall(Scenario& s) {
  if (!s.Settle()) return nullptr;
  Square* box = s.level().boxCatapults.get();
  return box ? box->Busy() : nullptr;
}

Ball* Shoot(Scenario& s, ItemColor colour, eng::Vec2 aim) {
  Ball* b = ReadyBall(s);
  if (!b) {
    ADD_FAILURE() << "no bubble ready to shoot";
    return nullptr;
  }
  if (auto* cm = b->object().GetComponent<ColorManager>()) cm->SetColor(colour);
  // The ref is tested after the release, before _launched is read, in case the bubble is gone.
  eng::Ref<Ball> shot = b->ref<Ball>();
  s.PressAt(aim);
  s.ReleaseAt(aim);
  if (!shot || !shot->_launched) {
    ADD_FAILURE() << "the release did not launch the bubble";
    return nullptr;
  }
  return shot.get();
}

bool Resolve(Scenario& s) {
  // The shot leaves the launcher first; then the level comes to rest again.
  s.RunUntil([&] { return !s.AtRest(); }, 10);
  return s.Settle();
}

BurstLog::BurstLog(Scenario& s) {
  eng::World* w = &s.world();
  id_ = Ball::OnDestroy.Subscribe([this, w](ItemColor c) {
    // A run of three from 0 records scores 0, 10 and 25.
    entries_.push_back({c, w->time().fixedStepCount, mainscript::Score});
  });
}

// The handler captures this, so it must not outlive the log.
BurstLog::~BurstLog() { Ball::OnDestroy.Unsubscribe(id_); }

}  // namespace cub::test

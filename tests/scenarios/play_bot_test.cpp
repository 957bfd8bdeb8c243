// The bot: its landing predictions come from the aim line's own computation and match where
// shots really snap; it plays a shipped level to a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "play/bot/auto_player.h"
#include "play/bot/field_model.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

TEST(Bot, PredictedLandingCellsMatchWhereShotsSnap) {
  Scenario s(5, 1);
  // Straight shots, shots off both walls, steep and shallow.
  const std::vector<eng::Vec2> aims = {{0.2f, 5.9f}, {-3.8f, 1.0f}, {3.8f, 0.5f}, {-1.5f, 5.9f}, {2.5f, 5.9f},
                                       {-3.8f, -1.5f}, {3.8f, -2.0f}, {0.9f, 5.9f}};
  int exact = 0, near = 0, predicted = 0;
  for (eng::Vec2 aim : aims) {
    ASSERT_TRUE(s.Settle());
    FieldModel model = FieldModel::Snapshot(s.grid());
    int landing = AutoPlayer::PredictLanding(s.world(), model, aim);
    eng::Ref<Ball> shot = In(LauncherBox(s))->ref<Ball>();
    ASSERT_TRUE(ShootAt(s, aim));
    s.RunUntil([&] { return !shot || shot->square; }, 600);
    if (landing < 0 || !shot || !shot->square) continue;
    ++predicted;
    int actual = model.IndexOf(shot->square.get());
    exact += actual == landing;
    auto ring = model.Neighbours(landing);
    near += actual == landing || std::find(ring.begin(), ring.end(), actual) != ring.end();
  }
  ASSERT_GE(predicted, 7);
  // Where two free cells are about as near the physics decides between them, and a shallow
  // shot off a wall can graze its way elsewhere: most predictions are exact, nearly all within
  // a cell.
  EXPECT_GE(exact, predicted - 3) << exact << " of " << predicted << " predictions exactly right";
  EXPECT_GE(near, predicted - 1) << near << " of " << predicted << " predictions within a cell";
}

TEST(Bot, WinsLevelTwo) {
  Scenario s(2, 1);
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 120));
  EXPECT_EQ(s.status(), GameState::WinProccess);
  EXPECT_GT(play.shotsFired(), 0);
  EXPECT_TRUE(FieldSettled(s.world()));
}

}  // namespace
}  // namespace cub::test

// The level controller in a running level: stars and the score bar, the per-frame win and
// out-of-moves decision, combo sounds, colours in play and recolouring, and the blocker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/ball.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "presentation/progress_bar_script.h"
#include "scenarios/scenario.h"
#include "ui/start_animation.h"

namespace cub::test {
namespace {

std::string LevelText(const std::vector<std::string>& rows, int moves = 20, const char* stars = "100/200/300",
                      int colorLimit = 3) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT " +
                  std::to_string(colorLimit) + "\nSTARS " + stars + "\nPOWERUPS 0/0/0/0\n";
  for (const auto& r : rows) t += r + "\n";
  for (std::size_t i = rows.size(); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

// A cub in the top row keeps the target open; no cub makes it complete from the start.
const std::vector<std::string> kWithCub = {"11 1 1 2 2 3 3 1 1 2 2", "1 1 2 2 3 3 1 1 2 2 0"};
const std::vector<std::string> kNoCub = {"1 1 2 2 3 3 1 1 2 2 3", "1 1 2 2 3 3 1 1 2 2 0"};

Ball* Launcher(Scenario& s) { return s.level().boxCatapults->Busy(); }

TEST(LevelController, StarsComeAllAtOnceAndAreNeverTakenBack) {
  Scenario s(LevelText(kWithCub));
  ASSERT_TRUE(s.Settle());
  mainscript& ms = s.level();
  EXPECT_EQ(ms.stars, 0);
  ProgressBarScript* bar = ms.scoreBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->Shown(), 0.f);

  mainscript::Score = 250;  // from below star1 past star2 in one step
  s.Frames(1);
  EXPECT_EQ(ms.stars, 2);
  ASSERT_TRUE(ms.starsObject[0] && ms.starsObject[1] && ms.starsObject[2]);
  EXPECT_TRUE(ms.starsObject[0]->_hasReady);
  EXPECT_TRUE(ms.starsObject[1]->_hasReady);
  EXPECT_FALSE(ms.starsObject[2]->_hasReady);
  EXPECT_NEAR(bar->Shown(), 250.f / 300.f, 1e-5f);

  mainscript::Score = 5000;
  s.Frames(1);
  EXPECT_EQ(ms.stars, 3);
  EXPECT_FLOAT_EQ(bar->Shown(), 1.f);  // the bar caps itself
  mainscript::Score = 0;
  s.Frames(1);
  EXPECT_EQ(ms.stars, 3);
}

TEST(LevelController, ScoreBarFractionIsScoreOverTheThreeStarScore) {
  Scenario s(LevelText(kWithCub, 20, "2000/3000/4000"));
  s.Frames(3);
  EXPECT_NEAR(mainscript::ScoreBarFraction(1000), 0.25f, 1e-6f);
  EXPECT_NEAR(mainscript::ScoreBarFraction(4000), 1.f, 1e-6f);
  // A free first star would divide by zero in the game's formula: the plain quotient is used.
  LevelData::star1 = 0;
  EXPECT_NEAR(mainscript::ScoreBarFraction(1000), 0.25f, 1e-6f);
}

TEST(LevelController, CompleteTargetWinsOnlyWithAStarAndFromPlayingOrBlocked) {
  Scenario s(LevelText(kNoCub));  // total 0: complete from the start
  ASSERT_TRUE(s.Settle());
  s.Frames(5);
  EXPECT_EQ(s.status(), GameState::Playing) << "no star yet: not won";

  GameEvent::SetGameStatus(GameState::BlockedGame);  // a shot still resolving
  s.level().block = true;
  mainscript::Score = 100;
  s.Frames(1);
  EXPECT_EQ(s.status(), GameState::WinProccess);
}

TEST(LevelController, CompleteTargetBelowTheFirstStarIsLostWhenTheMovesRunOut) {
  Scenario s(LevelText(kNoCub));
  ASSERT_TRUE(s.Settle());
  LevelData::SetLimitAmount(0);
  s.Frames(1);
  EXPECT_EQ(s.status(), GameState::OutOfMoves);
  mainscript::Score = 100;  // too late: the win is only taken from Playing or BlockedGame
  s.Frames(1);
  EXPECT_EQ(s.status(), GameState::OutOfMoves);
}

TEST(LevelController, NoOutOfMovesUntilTheLastShotHasResolved) {
  Scenario s(LevelText(kWithCub));
  ASSERT_TRUE(s.Settle());
  LevelData::SetLimitAmount(1);
  s.TapAt({0.3f, 3.0f});
  ASSERT_TRUE(s.level().newBall) << "the shot did not start";
  EXPECT_EQ(s.moves(), 0.f);
  bool sawPlayingUnblocked = false;
  ASSERT_TRUE(s.RunUntil([&] {
    mainscript& ms = s.level();
    if (s.status() == GameState::OutOfMoves) return true;
    if (s.status() == GameState::Playing && !ms.block && !ms.newBall) sawPlayingUnblocked = true;
    return false;
  }));
  // The decision came in a frame after the shot's end had given the turn back.
  EXPECT_TRUE(sawPlayingUnblocked);
  EXPECT_FALSE(s.level().newBall);
  EXPECT_FALSE(s.level().block);
}

TEST(LevelController, ComboCountPlaysItsClips) {
  Scenario s(LevelText(kWithCub));
  s.Frames(3);
  struct { int count; std::vector<std::string> clips; } cases[] = {
      {0, {}}, {-2, {}}, {1, {"combo1"}}, {3, {"combo3"}}, {5, {"combo5"}}, {6, {"combo5", "combo4"}},
      {7, {"combo5", "combo4"}}};
  for (auto& k : cases) {
    s.audio().Clear();
    s.level().SetComboCount(k.count);
    EXPECT_EQ(s.level().ComboCount(), k.count);
    EXPECT_EQ(s.audio().ClipsPlayed(), k.clips) << "ComboCount = " << k.count;
  }
}

TEST(LevelController, ColoursInGameAreThePlainAndCubColoursOnTheField) {
  // Row 0: blue, stone, fire, cub in red, green, shell over violet, rotation centre, blue.
  Scenario s(LevelText({"1 8 15 11 2 22 26 1 0 0 0"}));
  ASSERT_TRUE(s.Settle());
  mainscript& ms = s.level();
  ms.GetColorsInGame();
  EXPECT_EQ(mainscript::colorsDict,
            (ColorsDict{{0, ItemColor::BLUE}, {1, ItemColor::RED}, {2, ItemColor::GREEN}}));
  // The launcher's bubbles (layer "NewBall") do not count, whatever their colour.
  ASSERT_NE(Launcher(s), nullptr);
  EXPECT_EQ(Launcher(s)->object().layer(), eng::layers::kNewBall);

  // A destroyed bubble does not count either.
  s.BallAt(0, 4)->SetDestroyed(true);
  ms.GetColorsInGame();
  EXPECT_EQ(mainscript::colorsDict, (ColorsDict{{0, ItemColor::BLUE}, {1, ItemColor::RED}}));
}

TEST(LevelController, TheLauncherBubbleIsRecolouredWhenItsColourLeftTheField) {
  Scenario s(LevelText(kWithCub));  // red, blue, green on the field
  ASSERT_TRUE(s.Settle());
  Ball* current = Launcher(s);
  ASSERT_NE(current, nullptr);
  current->object().GetComponent<ColorManager>()->SetColor(ItemColor::ORANGE);
  ASSERT_EQ(current->itemKind()->color, ItemColor::ORANGE);
  s.level().SetColorsForNewBall();
  EXPECT_TRUE(ContainsColor(mainscript::colorsDict, current->itemKind()->color));
  EXPECT_EQ(current->itemKind()->itemType, ItemTypes::Simple);

  // A colour still on the field is kept.
  current->object().GetComponent<ColorManager>()->SetColor(ItemColor::GREEN);
  s.level().SetColorsForNewBall();
  EXPECT_EQ(current->itemKind()->color, ItemColor::GREEN);
}

TEST(LevelController, WithNoColourInPlayShootersTakeTheLevelsColours) {
  // Only stones and power-ups: no colour in play; COLOR LIMIT 4 gives the level yellow, red and
  // two of blue, green and violet.
  Scenario s(LevelText({"8 15 16 8 17 18 8 0 0 0 0"}, 20, "100/200/300", 4));
  ASSERT_TRUE(s.Settle());
  mainscript& ms = s.level();
  ms.GetColorsInGame();
  EXPECT_TRUE(mainscript::colorsDict.empty());
  ASSERT_EQ(LevelData::colorsDict.size(), 4u);
  Ball* current = Launcher(s);
  const ItemColor before = current->itemKind()->color;
  ms.SetColorsForNewBall();
  EXPECT_EQ(current->itemKind()->color, before);
  for (int i = 0; i < 20; ++i) {
    Ball* b = ms.CreateFirstBall({0, -4.6f, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(ContainsColor(LevelData::colorsDict, b->itemKind()->color));
    s.world().Destroy(b->object());
  }
}

TEST(LevelController, ShootersOnlyTakeColoursStillInPlay) {
  Scenario s(LevelText({"3 3 3 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 0 0 5"}));
  ASSERT_TRUE(s.Settle());
  s.level().GetColorsInGame();
  for (int i = 0; i < 30; ++i) {
    Ball* b = s.level().CreateFirstBall({0, -4.6f, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(ContainsColor(mainscript::colorsDict, b->itemKind()->color));
    EXPECT_EQ(b->object().layer(), eng::layers::kNewBall);
    s.world().Destroy(b->object());
  }
}

TEST(LevelController, TheBlockerHoldsUntilPendingBubblesAreGone) {
  Scenario s(LevelText({"1 8 2 0 0 0 0 0 0 0 0"}));
  ASSERT_TRUE(s.Settle());
  mainscript& ms = s.level();
  Ball* plain = s.BallAt(0, 0);
  Ball* stone = s.BallAt(0, 1);
  Ball* other = s.BallAt(0, 2);
  ms.destroyingBalls = {plain->ref<Ball>(), stone->ref<Ball>(), other->ref<Ball>()};
  ms.BlockGame(ItemColor::BLUE);
  EXPECT_TRUE(ms.block);
  EXPECT_TRUE(ms.blockCheckStarted);
  s.Frames(10);
  EXPECT_TRUE(ms.block) << "two breakable bubbles are still pending";

  s.world().Destroy(other->object());  // a pending bubble that disappears counts as finished
  plain->SetDestroyed(true);           // one marked destroyed counts as finished
  s.Frames(2);                         // the stone never holds the blocker
  EXPECT_FALSE(ms.block);
  EXPECT_FALSE(ms.blockCheckStarted);
  EXPECT_TRUE(ms.destroyingBalls.empty());
}

TEST(LevelController, TheBlockerWaitsForTheShotToGiveTheTurnBack) {
  Scenario s(LevelText(kWithCub));
  ASSERT_TRUE(s.Settle());
  mainscript& ms = s.level();
  GameEvent::SetGameStatus(GameState::BlockedGame);
  ms.destroyingBalls = {};
  ms.block = false;
  s.grid().levelMoving = true;  // BlockGame from a scroll run starts a blocker even with nothing pending
  ms.BlockGame(ItemColor::BLUE);
  s.grid().levelMoving = false;
  s.Frames(10);
  EXPECT_TRUE(ms.block);
  GameEvent::SetGameStatus(GameState::Playing);
  s.Frames(2);
  EXPECT_FALSE(ms.block);
}

}  // namespace
}  // namespace cub::test

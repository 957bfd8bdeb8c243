// The first level's tutorial panel: after the ready-go banner of level 1 play waits for it; its
// spotlight opens over the three boost buttons; a tap closes it, starts play and deletes it.
// Other levels start at once. The bot reads it and taps on.
#include <gtest/gtest.h>

#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "scenarios/scenario.h"
#include "ui/menus/ui_tutorial.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

TEST(TutorialPanel, LevelOneWaitsForItAndATapStartsPlay) {
  Scenario s(Scenario::Options{.seed = 1, .levelNumber = 1, .keepTutorial = true});
  ASSERT_TRUE(s.RunUntil([] { return UiTutorial::Showing() != nullptr; }, 60 * 10));
  EXPECT_EQ(s.status(), GameState::Tutorial);
  s.Frames(120);
  EXPECT_EQ(s.status(), GameState::Tutorial) << "play waits for the panel";
  UiTutorial& t = *UiTutorial::Showing();
  ASSERT_TRUE(t.guideMask);
  for (std::size_t i = 0; i < UiTutorial::kBoostNames.size(); ++i)
    EXPECT_TRUE(t._boostPositions[i].has_value()) << UiTutorial::kBoostNames[i];
  EXPECT_GT(t.guideMask->GetFloat("_Silder"), 50.f) << "the spotlight has opened over the boosts";
  const eng::Vec4 centre = t.guideMask->GetVector("_Center");
  EXPECT_GT(centre.x, 0.f);
  EXPECT_LT(centre.x, 1.f);
  EXPECT_LT(centre.y, 0.5f) << "the boost bar is in the lower half";

  t.Click();
  EXPECT_EQ(s.status(), GameState::Playing);
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag::Tutorial), nullptr) << "deleted, built anew next time";
  EXPECT_TRUE(s.Settle());
}

TEST(TutorialPanel, OtherLevelsStartAtOnce) {
  Scenario s(2, 1);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag::Tutorial), nullptr);
}

TEST(TutorialPanel, TheBotTapsItAwayAndPlaysLevelOne) {
  Scenario s(Scenario::Options{.seed = 2, .levelNumber = 1, .keepTutorial = true});
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 60 * 5));
  EXPECT_TRUE(LevelEnded()) << ToString(s.status());
}

}  // namespace
}  // namespace cub::test

// Every template path the game instantiates is registered by the game's content: the named
// constants, the template fields' defaults, the kinds table's attached objects and effects, and
// (the proof that nothing was missed) whole levels played by the bot without a single
// "is not registered" error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/templates_launcher.h"
#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/field_templates.h"
#include "field/kinds_table.h"
#include "flow/game/register_list_in_game.h"
#include "flow/scenes_loader.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/draw_line.h"
#include "play/mainscript.h"
#include "play/play_templates.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "scenarios/scenario.h"
#include "ui/start_animation.h"

namespace cub::test {
namespace {

void ExpectRegistered(const std::vector<std::string>& paths, const char* what) {
  for (const auto& p : paths)
    EXPECT_NE(eng::Templates::Find(p), nullptr) << what << " \"" << p << "\" is not registered";
}

TEST(TemplatePaths, EveryNamedPathAndDefaultIsRegistered) {
  Scenario s(1);  // a fresh process with the game's content registered, as the program has it
  s.Settle();
  ExpectRegistered({kBallTemplate, kCellTemplate, kPopupScoreTemplate, kCubTemplate, kPopEffect,
                    kRainbowPopEffect, kLightningEffect, kWaterEffect, kLeafEffect, kFireEffect, kTripleEffect,
                    kAimDotTemplate, kRainbowEffect, kCubInBubbleTemplate, RegisterListInGame::kFlyEffect,
                    StartAnimation::kStarGlowEffect, StartAnimation::kStarLandingEffect, ScenesLoader::kTemplate},
                   "the constant");
  // The defaults of the fields that hold a template path, on the scene's own objects.
  const mainscript& ms = s.level();
  const creatorBall& grid = s.grid();
  ExpectRegistered({ms.popupScore, ms.cubPrefab, ms.fireEffect, ms.tripleEffect, grid.ball_hd, grid.thePrefab},
                   "the level's field");
  Ball ball;
  DrawLine line;
  StartAnimation star;
  ExpectRegistered({ball.waterEffect, ball.LeafEffect, line.pointer, star.glowTemplate, star.landingEffect},
                   "the default");
}

TEST(TemplatePaths, TheKindsTableNamesOnlyRegisteredTemplates) {
  Scenario s(1);
  int named = 0;
  for (const ItemKind& k : LevelEditorBase::items()) {
    for (const std::string* p : {&k.prefab, &k.onDestroyEffect}) {
      if (p->empty()) continue;
      ++named;
      EXPECT_NE(eng::Templates::Find(*p), nullptr) << "kind \"" << k.sprite << "\" names \"" << *p << "\"";
    }
  }
  EXPECT_GT(named, 0) << "the shipped kinds attach objects (cubs, shells)";
}

class LevelTemplates : public ::testing::TestWithParam<int> {};

TEST_P(LevelTemplates, TheBotPlaysWithoutAnUnregisteredTemplate) {
  eng::LogCapture log;
  Scenario s(GetParam(), 1);
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  s.RunUntil([&] { return play.finished(); }, 60 * 120);
  EXPECT_GT(play.shotsFired(), 0);
  for (const auto& l : log.lines())
    EXPECT_EQ(l.text.find("is not registered"), std::string::npos) << l.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTemplates, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace cub::test

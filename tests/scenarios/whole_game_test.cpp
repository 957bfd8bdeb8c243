// The whole game headless on a fresh data folder: the map opens, a tap on level 1 plays it to a
// win (the bot), the win panel's Next goes back to the map behind the mask, the character walks to level 2,
// which is open now. A second tap finds the level scene held in the background.
#include <gtest/gtest.h>

#include "content/map_scene.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/levels_map.h"
#include "map/map_level.h"
#include "map/map_progress_manager.h"
#include "map/waypoints_mover.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/storage/settings.h"
#include "scenarios/scenario.h"
#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "ui/level_start/ui_menu_play.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

constexpr std::uint64_t kLevelFrames = 60 * 60 * 5;  // five simulated minutes

// The level start panel showing over the map, or null.
UiMenuPlay* StartPanel() {
  eng::Object* panel = UiManager::Existing() ? UiManager::Instance().GetUi(UiTag::PlayMenu) : nullptr;
  return panel && panel->activeInHierarchy() ? panel->GetComponent<UiMenuPlay>() : nullptr;
}

// A panel of the tag showing, or null.
eng::Object* Showing(UiTag tag) {
  eng::Object* panel = UiManager::Existing() ? UiManager::Instance().GetUi(tag) : nullptr;
  return panel && panel->activeInHierarchy() ? panel : nullptr;
}

TEST(WholeGame, FromTheMapLevelOneIsWonAndTheMapOpensLevelTwo) {
  Scenario s(Scenario::Options{.seed = 1, .levelNumber = 1, .scene = kMapScene});
  ScenesLoader& loader = ScenesLoader::Instance(s.world());
  LevelsMap* map = LevelsMap::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(s.status(), GameState::Map);
  EXPECT_FALSE(map->GetLevel(1)->IsLocked);
  EXPECT_TRUE(map->GetLevel(2)->IsLocked);
  EXPECT_EQ(map->CharacterLevel->Number, 1);

  // The player taps level 1: its start panel opens; Play closes the mask, the level opens, the
  // mask opens.
  s.TapAt(map->GetLevel(1)->transform().position());
  EXPECT_EQ(s.status(), GameState::PlayMenu);
  ASSERT_NE(StartPanel(), nullptr);
  EXPECT_EQ(StartPanel()->level.get()->text, "1");
  StartPanel()->Play();
  EXPECT_TRUE(loader._loading);
  ASSERT_TRUE(s.RunUntil([&] { return loader.MaskValue() < 1; }, 120)) << "the mask closes";
  ASSERT_TRUE(s.RunUntil([&] { return mainscript::Instance() != nullptr; }, 10));
  EXPECT_EQ(s.world().activeScene(), "game");
  EXPECT_EQ(mainscript::Instance()->currentLevel, 1);
  ASSERT_TRUE(s.RunUntil([&] { return !loader._loading; }, 120));
  EXPECT_EQ(loader.MaskValue(), ScenesLoader::DisplayMask);
  EXPECT_EQ(loader._prepareSceneName, "map") << "the map is held in the background";

  // The bot plays it to a win; the level then goes back to the map.
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinProccess; }, kLevelFrames));
  EXPECT_GE(s.stars(), 1);
  // The win panel counts the score (the bonus pushes may have raised the stars); its Next goes
  // back to the map.
  int stars = 0;
  ASSERT_TRUE(s.RunUntil([&] { return (stars = s.stars()), s.Click("Next"); }, 60 * 15));
  ASSERT_TRUE(s.RunUntil([&] { return s.world().activeScene() == kMapScene && LevelsMap::Instance(); }, 60 * 30));
  map = LevelsMap::Instance();
  EXPECT_EQ(s.status(), GameState::Map);
  EXPECT_EQ(eng::Settings::GetInt(PlayerPrefsMapProgressManager::LevelKey(1)), stars);
  EXPECT_EQ(eng::Settings::GetInt("Won", -1), 0) << "the map check has used the win";
  EXPECT_EQ(map->GetLevel(1)->StarsCount, stars);
  EXPECT_FALSE(map->GetLevel(2)->IsLocked);
  EXPECT_TRUE(map->GetLevel(3)->IsLocked);

  // The character walks from level 1 to level 2 and stands there.
  EXPECT_TRUE(map->WaypointsMover->IsWalking());
  ASSERT_TRUE(s.RunUntil([&] { return !map->WaypointsMover->IsWalking(); }, 60 * 10));
  EXPECT_EQ(map->CharacterLevel->Number, 2);
  const eng::Vec3 at = map->WaypointsMover->transform().position();
  EXPECT_NEAR(at.x, map->GetLevel(2)->PivotPosition().x, 1e-3f);
  EXPECT_NEAR(at.y, map->GetLevel(2)->PivotPosition().y, 1e-3f);
  ASSERT_TRUE(s.RunUntil([&] { return !loader._loading && loader.MaskValue() == ScenesLoader::DisplayMask; }, 120));
  EXPECT_EQ(loader._prepareSceneName, "game");

  // Level 2: this time the level scene is the one held, and it opens with level 2.
  s.TapAt(map->GetLevel(2)->transform().position());
  ASSERT_TRUE(s.RunUntil([&] { return StartPanel() != nullptr; }, 10));
  EXPECT_EQ(StartPanel()->level.get()->text, "2");
  StartPanel()->Play();
  EXPECT_EQ(keys::LastLevel.Get(), 2) << "the furthest open level, stored as the level starts";
  ASSERT_TRUE(s.RunUntil([&] { return mainscript::Instance() != nullptr; }, 120));
  EXPECT_EQ(mainscript::Instance()->currentLevel, 2);
  EXPECT_EQ(eng::Settings::GetInt("OpenLevel"), 2);
}

TEST(WholeGame, TheStartPanelShowsTheStoredLevelAndWithNoLifePlayOpensTheLifeShop) {
  Scenario s(Scenario::Options{.seed = 1, .levelNumber = 1, .scene = kMapScene});
  keys::LevelStarsCount(1).Set(3);
  keys::Score(1).Set(4321);
  LevelsMap* map = LevelsMap::Instance();
  ASSERT_NE(map, nullptr);
  s.TapAt(map->GetLevel(1)->transform().position());
  ASSERT_NE(StartPanel(), nullptr);
  for (const auto& star : StartPanel()->stars) EXPECT_TRUE(star.get() && star.get()->activeSelf());
  EXPECT_EQ(StartPanel()->highestScore.get()->text, "4321");
  EXPECT_TRUE(StartPanel()->gift.get()->activeSelf()) << "the gift box is closed on a fresh data folder";

  // The gift box asks the ad facade; with no video the small notice says so and the box stays.
  StartPanel()->OpenGift();
  ASSERT_NE(Showing(UiTag::NoticeLittle), nullptr);
  EXPECT_TRUE(StartPanel()->gift.get()->activeSelf());
  EXPECT_FALSE(StartPanel()->_inOpen) << "the box can be tried again";
  UiManager::Instance().CloseUi(UiTag::NoticeLittle);

  // No life: Play opens the life shop and no level.
  InitScript::Lifes = 0;
  StartPanel()->Play();
  s.Frames(30);
  EXPECT_EQ(s.world().activeScene(), kMapScene) << "no level without a life";
  EXPECT_NE(Showing(UiTag::MenuLifeShop), nullptr);
  EXPECT_NE(StartPanel(), nullptr) << "the start panel stays under the shop";
  EXPECT_EQ(s.status(), GameState::PlayMenu);

  // The close button takes the player back to the map.
  UiManager::Instance().CloseUi(UiTag::MenuLifeShop);
  StartPanel()->UiClose();
  EXPECT_EQ(s.status(), GameState::Map);
  s.Frames(30);
  EXPECT_EQ(StartPanel(), nullptr);
}

TEST(WholeGame, EachOpeningOfTheStartPanelShowsTheStarsStoredThen) {
  Scenario s(Scenario::Options{.seed = 1, .levelNumber = 1, .scene = kMapScene});
  LevelsMap* map = LevelsMap::Instance();
  ASSERT_NE(map, nullptr);
  for (const int stored : {0, 2}) {
    keys::LevelStarsCount(1).Set(stored);
    s.TapAt(map->GetLevel(1)->transform().position());
    ASSERT_NE(StartPanel(), nullptr) << stored << " stars";
    int shown = 0;
    for (const auto& star : StartPanel()->stars) shown += star.get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, stored);
    StartPanel()->UiClose();
    s.Frames(30);
  }
}

}  // namespace
}  // namespace cub::test

// Clicks on the map: an open marker reports the level and the character walks there; a locked
// marker reports nothing and the walk is refused; nothing reacts while a menu is open; with
// confirmation the character stays.
#include <vector>

#include "flow/map/register_list_in_map.h"
#include "flow/scenes_loader.h"
#include "map/map_camera.h"
#include "map/waypoints_mover.h"
#include "map_fixture.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub::test {
namespace {

class MapClicks : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    SetStars(1, 2);
    SetStars(2, 1);  // levels 1-3 open, 4 on locked
  }
  /// Listens to LevelSelected in place of the game (whose listener would open the level).
  void Listen() {
    LevelsMap::LevelSelected.Clear();
    LevelsMap::LevelSelected.Subscribe([this](const LevelReachedEventArgs& a) { selected.push_back(a.Number); });
  }
  bool Walking() { return LevelsMap::Instance()->WaypointsMover->IsWalking(); }
  void WalkEnds() {
    for (int i = 0; i < 60 * 20 && Walking(); ++i) Frames(1);
  }
  std::vector<int> selected;
};

TEST_F(MapClicks, AnOpenMarkerIsReportedAndTheCharacterWalksThere) {
  LevelsMap& map = MapScene();
  Listen();
  std::vector<int> reached;
  LevelsMap::LevelReached.Subscribe([&](const LevelReachedEventArgs& a) { reached.push_back(a.Number); });
  ASSERT_EQ(map.CharacterLevel->Number, 3);
  TapLevel(1);
  EXPECT_EQ(selected, std::vector<int>{1});
  EXPECT_TRUE(Walking());
  // Walking back along the path: on the way it passes level 2's marker.
  Frames(20);
  const float y = map.WaypointsMover->transform().position().y;
  EXPECT_LT(y, map.GetLevel(3)->transform().position().y);
  EXPECT_GT(y, map.GetLevel(1)->transform().position().y);
  TapLevel(2);  // a second walk while one runs is ignored (the click is still reported)
  WalkEnds();
  EXPECT_EQ(map.CharacterLevel->Number, 1);
  EXPECT_EQ(reached, std::vector<int>{1});
  const eng::Vec3 at = map.WaypointsMover->transform().position();
  const eng::Vec3 pivot = map.GetLevel(1)->PivotPosition();
  EXPECT_NEAR(at.x, pivot.x, 1e-3f);
  EXPECT_NEAR(at.y, pivot.y, 1e-3f);
}

TEST_F(MapClicks, ALockedMarkerRaisesNothingAndTheWalkIsRefused) {
  LevelsMap& map = MapScene();
  Listen();
  eng::LogCapture log;
  TapLevel(4);
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(log.Contains("Can't go to locked level number 4."));
  EXPECT_FALSE(Walking());
  EXPECT_EQ(map.CharacterLevel->Number, 3);
  // Teleporting is refused the same way.
  map.TranslationType = TranslationType::Teleportation;
  TapLevel(5);
  EXPECT_TRUE(log.Contains("Can't jump to locked level number 5."));
  EXPECT_EQ(map.CharacterLevel->Number, 3);
  TapLevel(1);
  EXPECT_EQ(map.CharacterLevel->Number, 1) << "an open level is reached at once";
}

TEST_F(MapClicks, ReachingALevelWithASceneOpensItBehindTheMask) {
  LevelsMap& map = MapScene();
  std::vector<int> reached;
  LevelsMap::LevelReached.Subscribe([&](const LevelReachedEventArgs& a) { reached.push_back(a.Number); });
  map.GetLevel(2)->SceneName = "game";
  map.TeleportToLevel(1, true);
  EXPECT_TRUE(reached.empty()) << "a quiet teleport reaches nothing";
  map.TeleportToLevel(2, false);
  EXPECT_EQ(reached, std::vector<int>{2});
  ASSERT_NE(ScenesLoader::Live(), nullptr);
  EXPECT_TRUE(ScenesLoader::Live()->_loading) << "the switch to the level's scene has begun";
  for (int i = 0; i < 120 && world->activeScene() != "game"; ++i) Frames(1);
  EXPECT_EQ(world->activeScene(), "game");
}

TEST_F(MapClicks, WithConfirmationTheClickIsReportedButTheCharacterStays) {
  LevelsMap& map = MapScene();
  Listen();
  map.IsConfirmationEnabled = true;
  TapLevel(2);
  EXPECT_EQ(selected, std::vector<int>{2});
  Frames(30);
  EXPECT_FALSE(Walking());
  EXPECT_EQ(map.CharacterLevel->Number, 3);
}

TEST_F(MapClicks, NothingReactsWhileAMenuIsOpen) {
  LevelsMap& map = MapScene();
  Listen();
  eng::Object* menus = world->Find(RegisterListInMap::kMenuManager);
  ASSERT_NE(menus, nullptr);
  menus->transform().Find(RegisterListInMap::kCongratulationsMenu)->object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(map.IsClickEnabled);
  TapLevel(1);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(Walking());
  // A panel of the panel manager counts the same.
  menus->transform().Find(RegisterListInMap::kCongratulationsMenu)->object().SetActive(false);
  UiManager::Install(*world);
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::Setting);
  ASSERT_NE(panel, nullptr);
  Frames(1);
  TapLevel(1);
  EXPECT_TRUE(selected.empty());
  UiManager::Instance().CloseUi(UiTag::Setting);
  Frames(1);
  TapLevel(1);
  EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(MapClicks, AButtonOverAMarkerTakesTheTapAlone) {
  LevelsMap& map = MapScene();
  Listen();
  // A screen-wide button of some overlay (a HUD, a banner) lying over the markers.
  eng::Object& hud = world->CreateObject("Hud");
  auto& canvas = hud.AddComponent<eng::Canvas>();
  canvas.sortingOrder = 5;
  eng::RectOf(hud);
  eng::Object& widget = world->CreateObject("Cover", &hud);
  eng::RectOf(widget).Stretch();
  widget.AddComponent<eng::Image>();
  auto& button = widget.AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  Frames(1);
  TapLevel(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(Walking());
  EXPECT_TRUE(map.IsClickEnabled) << "no menu is open: the markers take taps elsewhere";
}

TEST_F(MapClicks, ADragThatStartsOnAMarkerIsNoClick) {
  LevelsMap& map = MapScene();
  Listen();
  const eng::Vec2 start = ToScreen(map.GetLevel(2)->transform().position());
  eng::Input::PushPointerDown(start);
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    eng::Input::PushPointerMove(start - eng::Vec2{0, 12.f * float(i)});
    Frames(1);
  }
  // The finger comes back over the marker and lifts there: still a drag.
  eng::Input::PushPointerMove(start);
  Frames(1);
  eng::Input::PushPointerUp(start);
  Frames(1);
  EXPECT_TRUE(selected.empty());
}

}  // namespace
}  // namespace cub::test

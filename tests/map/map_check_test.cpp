// The map check after a level: a win on the last level shows the congratulations menu, any
// other win walks the character on to the level it opened; either way the win is used once.
#include "flow/game_event.h"
#include "flow/map/register_list_in_map.h"
#include "map/waypoints_mover.h"
#include "map_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/button.h"

namespace cub::test {
namespace {

eng::Object* Congratulations(eng::World& w) {
  eng::Object* menus = w.Find(RegisterListInMap::kMenuManager);
  eng::Transform* t = menus ? menus->transform().Find(RegisterListInMap::kCongratulationsMenu) : nullptr;
  return t ? &t->object() : nullptr;
}

TEST_F(MapTest, WinningTheLastLevelShowsTheCongratulationsOnce) {
  int last = 0;
  while (eng::Assets::Find("Levels/" + std::to_string(last + 1))) SetStars(++last, 2);
  eng::Settings::SetInt("Won", 1);
  eng::Settings::SetInt("OpenLevel", last);
  MapScene();
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
  eng::Object* menu = Congratulations(*world);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(eng::Settings::GetInt("Won", -1), 0);
  Frames(1);
  EXPECT_FALSE(LevelsMap::Instance()->IsClickEnabled) << "the map waits under the menu";
  // Its button closes it and the map takes taps again.
  menu->transform().Find("Panel/OK")->object().GetComponent<eng::Button>()->Click();
  EXPECT_FALSE(menu->activeSelf());
  Frames(1);
  EXPECT_TRUE(LevelsMap::Instance()->IsClickEnabled);
  // Coming back to the map again shows nothing: the win was used.
  world->LoadScene(kMapScene);
  Frames(1);
  EXPECT_FALSE(Congratulations(*world)->activeSelf());
}

TEST_F(MapTest, WinningAnotherLevelWalksTheCharacterToTheLevelItOpened) {
  SetStars(1, 3);
  SetStars(2, 1);
  SetStars(3, 2);  // the win just stored
  eng::Settings::SetInt("Won", 1);
  eng::Settings::SetInt("OpenLevel", 3);
  LevelsMap& map = MapScene();
  EXPECT_FALSE(Congratulations(*world)->activeSelf());
  EXPECT_EQ(eng::Settings::GetInt("Won", -1), 0);
  ASSERT_TRUE(map.WaypointsMover->IsWalking()) << "from level 3 to level 4";
  EXPECT_EQ(map.CharacterLevel->Number, 3);
  for (int i = 0; i < 600 && map.WaypointsMover->IsWalking(); ++i) Frames(1);
  EXPECT_EQ(map.CharacterLevel->Number, 4);
}

TEST_F(MapTest, WithoutAWinTheMapOpensWithTheCharacterStanding) {
  SetStars(1, 3);
  eng::Settings::SetInt("OpenLevel", 1);
  LevelsMap& map = MapScene();
  EXPECT_FALSE(map.WaypointsMover->IsWalking());
  EXPECT_EQ(map.CharacterLevel->Number, 2);
  EXPECT_FALSE(Congratulations(*world)->activeSelf());
}

}  // namespace
}  // namespace cub::test

// A marker's stars and lock, in both star displays, on the real map scene.
#include "map_fixture.h"

namespace cub::test {
namespace {

// A reference that is unset or whose target is gone counts as not shown. activeInHierarchy also
// needs every parent to be active, so a star switched on under a hidden hoster still reads as
// hidden.
bool Shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }


TEST_F(MapTest, SeparatedStarsLightOnePerStoredStarAndLockedMarkersShowNone) {
  // SetStars only writes the settings, so the stars are stored before MapScene() builds the
  // markers from them.
  SetStars(1, 1);
  SetStars(2, 2);
  SetStars(3, 3);
  SetStars(5, 3);  // level 5 is locked (level 4 has none): its stars do not show, but they open 6
  LevelsMap& map = MapScene();
  // Each lock follows from the level before: 4 is open through level 3's stars but has none of its
  // own, 6 is open through level 5's, and 7 is locked because 6 holds none.
  const struct { int level; int lit; bool locked; } rows[] = {{1, 1, false}, {2, 2, false}, {3, 3, false},
                                                              {4, 0, false}, {5, 0, true}, {6, 0, false},
                                                              {7, 0, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    MapLevel* l = map.GetLevel(r.level);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->IsLocked, r.locked);
    EXPECT_EQ(Shown(l->Lock), r.locked);
    EXPECT_EQ(Shown(l->StarsHoster), r.lit > 0);
    EXPECT_EQ(Shown(l->Star1), r.lit > 0);
    EXPECT_EQ(Shown(l->Star2), r.lit > 1);
    EXPECT_EQ(Shown(l->Star3), r.lit > 2);
    EXPECT_FALSE(Shown(l->SolidStarsHoster));
  }
}

TEST_F(MapTest, SolidStarsShowExactlyThePictureOfTheCount) {
  SetStars(1, 2);
  SetStars(2, 3);
  SetStars(3, 1);
  LevelsMap& map = MapScene();
  // Switched on the live map with no frame run afterwards, so the markers must change inside the
  // call.
  LevelsMap::SetStarsType(StarsType::Solid);
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    MapLevel* l = map.GetLevel(level);
    // Levels 1 to 4 hold 2, 3, 1 and 0 stars, so each of the four pictures is expected on exactly
    // one marker. Unlike the separated stars, the pictures do not add up: a count of 2 shows
    // SolidStars2 alone.
    const int n = l->StarsCount;
    EXPECT_TRUE(Shown(l->SolidStarsHoster));
    EXPECT_FALSE(Shown(l->StarsHoster));
    EXPECT_EQ(Shown(l->SolidStars0), n == 0);
    EXPECT_EQ(Shown(l->SolidStars1), n == 1);
    EXPECT_EQ(Shown(l->SolidStars2), n == 2);
    EXPECT_EQ(Shown(l->SolidStars3), n == 3);
  }
  EXPECT_EQ(map.GetLevel(2)->StarsCount, 3);
  LevelsMap::SetStarsEnabled(false);
  EXPECT_FALSE(Shown(map.GetLevel(2)->SolidStarsHoster));
  EXPECT_FALSE(Shown(map.GetLevel(2)->StarsHoster));
}

TEST_F(MapTest, OneMarkerPerLevelNumberedInOrderAlongThePath) {
  LevelsMap& map = MapScene();
  const auto levels = map.GetMapLevels();
  // Counts upwards from 1 and stops at the first number without a file, so the shipped levels must
  // be numbered without gaps.
  int shipped = 0;
  while (eng::Assets::Find("Levels/" + std::to_string(shipped + 1))) ++shipped;
  ASSERT_EQ(int(levels.size()), shipped);
  EXPECT_EQ(map.Count, shipped);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i]->Number, int(i) + 1);
    if (i > 0) {
      EXPECT_GT(levels[i]->transform().position().y, levels[i - 1]->transform().position().y);
    }
  }
}

TEST_F(MapTest, ALevelFileLaidOverTheAssetsAddsAMarker) {
  const std::filesystem::path overlay = std::filesystem::temp_directory_path() /
                                        ("cubrescue-map-levels-" + std::to_string(::getpid()));
  std::filesystem::create_directories(overlay / "Levels");
  int shipped = 0;
  while (eng::Assets::Find("Levels/" + std::to_string(shipped + 1))) ++shipped;
  // The copy takes the next free number, so the run of level numbers stays unbroken and the map
  // counts one level more.
  std::filesystem::copy_file(*eng::Assets::Find("Levels/1"), overlay / "Levels" / (std::to_string(shipped + 1) + ".txt"));
  // The overlay must be in place before MapScene(), since the markers are made while the scene
  // loads.
  eng::Assets::SetRoots({overlay});
  LevelsMap& map = MapScene();
  EXPECT_EQ(int(map.GetMapLevels().size()), shipped + 1);
  ASSERT_NE(map.GetLevel(shipped + 1), nullptr);
  // No stars are stored in this test, so the level before the added one cannot have opened it.
  EXPECT_TRUE(map.GetLevel(shipped + 1)->IsLocked);
  std::filesystem::remove_all(overlay);
}

}  // namespace
}  // namespace cub::test

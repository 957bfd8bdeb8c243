// Which levels are open: the stored stars decide, level by level; completing and clearing
// progress, and the texts of refused requests.
#include <vector>

#include "flow/game_event.h"
#include "map/map_progress_manager.h"
#include "map_fixture.h"
#include "platform/core/log.h"

namespace cub::test {
namespace {

struct LockCase {
  const char* name;
  std::vector<std::pair<int, int>> stored;  // level, stars
  int level;
  bool locked;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one MapTest already has.
class LockRule : public MapTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRule, StoredStarsOfThePreviousLevelDecide) {
  for (auto [level, stars] : GetParam().stored) SetStars(level, stars);
  // No scene is loaded here: the lock is answered from the stored stars alone, without a live map.
  EXPECT_EQ(LevelsMap::IsLevelLocked(GetParam().level), GetParam().locked);
}

// A level above 1 is open when the level directly before it holds at least one star. Level 5
// therefore opens with {4, 1} alone and stays locked with {3, 3}, and a stored zero counts the
// same as nothing stored.
INSTANTIATE_TEST_SUITE_P(
    Table, LockRule,
    ::testing::Values(LockCase{"Level1NeverLocked", {}, 1, false},
                      LockCase{"Level0AndBelowNeverLocked", {}, 0, false},
                      LockCase{"Level2LockedOnAFreshInstall", {}, 2, true},
                      LockCase{"Level2OpenAfterOneStarOnLevel1", {{1, 1}}, 2, false},
                      LockCase{"Level5OpenByLevel4WhateverLevel3Holds", {{4, 1}}, 5, false},
                      LockCase{"Level5LockedWithoutLevel4EvenWhenLevel3HasThree", {{3, 3}}, 5, true},
                      LockCase{"ZeroStoredStarsKeepTheNextLocked", {{1, 0}}, 2, true},
                      LockCase{"ThreeStarsOpenTheNext", {{6, 3}}, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, StarsAreKeptUnderTheLevelsPaddedKey) {
  // The number is padded to at least three digits and a longer one is not cut, so 7 becomes 007
  // and 1234 stays whole.
  EXPECT_EQ(PlayerPrefsMapProgressManager::LevelKey(7), "Level.007.StarsCount");
  EXPECT_EQ(PlayerPrefsMapProgressManager::LevelKey(1234), "Level.1234.StarsCount");
  PlayerPrefsMapProgressManager store;
  EXPECT_EQ(store.LoadLevelStarsCount(7), 0);
  store.SaveLevelStarsCount(7, 2);
  EXPECT_EQ(eng::Settings::GetInt("Level.007.StarsCount"), 2);
  // Clearing removes the key instead of storing a zero, although both would load as 0 stars.
  store.ClearLevelProgress(7);
  EXPECT_FALSE(eng::Settings::HasKey("Level.007.StarsCount"));
}

TEST_F(MapTest, CompleteLevelKeepsTheBestAndRefusesLockedLevelsAndBadStars) {
  eng::LogCapture log;
  LevelsMap::CompleteLevel(1, 2);
  LevelsMap::CompleteLevel(1);  // one star is less than the two stored: kept at two
  EXPECT_EQ(eng::Settings::GetInt("Level.001.StarsCount"), 2);
  // Level 2 has no stars yet, so level 3 is locked and the request is refused before anything is
  // stored.
  LevelsMap::CompleteLevel(3, 3);
  EXPECT_TRUE(log.Contains("Can't complete locked level 3."));
  EXPECT_FALSE(eng::Settings::HasKey("Level.003.StarsCount"));
  // Level 2 is open through level 1's two stars, so these two calls are refused for their star
  // counts alone: 4 is above the accepted 1 to 3, and 0 is below it.
  LevelsMap::CompleteLevel(2, 4);
  LevelsMap::CompleteLevel(2, 0);
  EXPECT_TRUE(log.Contains("Can't complete level 2. Invalid stars count 4."));
  EXPECT_TRUE(log.Contains("Can't complete level 2. Invalid stars count 0."));
  EXPECT_FALSE(eng::Settings::HasKey("Level.002.StarsCount"));
}

TEST_F(MapTest, CompletingAndClearingRefreshTheLiveMap) {
  LevelsMap& map = MapScene();
  // The character is later expected on level 3, so the map needs at least three markers.
  ASSERT_GE(map.GetMapLevels().size(), 3u);
  EXPECT_TRUE(map.GetLevel(2)->IsLocked);
  LevelsMap::CompleteLevel(1, 3);
  // No frame runs between the call and this check: CompleteLevel itself refreshes the markers.
  EXPECT_FALSE(map.GetLevel(2)->IsLocked);
  EXPECT_EQ(map.GetLevel(1)->StarsCount, 3);
  LevelsMap::CompleteLevel(2, 1);
  // Reset places the character on the furthest open level, which is 3 now that level 2 has a star.
  map.Reset();
  EXPECT_EQ(map.CharacterLevel->Number, 3);
  LevelsMap::ClearAllProgress();
  EXPECT_FALSE(eng::Settings::HasKey("Level.001.StarsCount"));
  EXPECT_TRUE(map.GetLevel(2)->IsLocked);
  EXPECT_EQ(map.CharacterLevel->Number, 1);  // Reset put the character back on level 1
}

TEST_F(MapTest, TheLatestReachedLevelIsTheFurthestOpenOnTheMapAndThePlayedOneElsewhere) {
  SetStars(1, 1);
  SetStars(2, 3);
  MapScene();
  // Stars on levels 1 and 2 make 3 the furthest open level.
  EXPECT_EQ(LevelsMap::GetLastestReachedLevel(), 3);
  eng::Settings::SetInt("OpenLevel", 2);
  // While playing, the answer is the stored OpenLevel, 2, even though level 3 is still open.
  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(LevelsMap::GetLastestReachedLevel(), 2);
}

// A store swapped in by a test tool is what the map reads.
class FixedStore : public IMapProgressManager {
 public:
  // Stars on levels 1 to 4 make 5 the last open level: 5 is opened by level 4's two stars, while 6
  // finds none on level 5.
  int LoadLevelStarsCount(int level) override { return level <= 4 ? 2 : 0; }
  void SaveLevelStarsCount(int, int) override {}
  void ClearLevelProgress(int) override {}
};

TEST_F(MapTest, AnOverriddenStoreDecidesTheLocks) {
  // Swapped in before the scene loads, so that the character's starting place also comes from this
  // store.
  LevelsMap::OverrideMapProgressManager(std::make_shared<FixedStore>());
  EXPECT_FALSE(LevelsMap::IsLevelLocked(5));
  EXPECT_TRUE(LevelsMap::IsLevelLocked(6));
  LevelsMap& map = MapScene();
  EXPECT_EQ(map.LastUnlockedLevel(), 5);
  EXPECT_EQ(map.CharacterLevel->Number, 5);
}

}  // namespace
}  // namespace cub::test

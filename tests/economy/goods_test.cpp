// The goods (lives, gems, boost stock), the lives timer and the --now wall clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/date_text.h"
#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "economy/lifes_add_counter.h"
#include "economy/local_seconds.h"
#include "economy/stored_keys.h"
#include "economy_fixture.h"
#include "flow/game_event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/storage/settings.h"

namespace {

using cub::BoostType;
using cub::InitScript;
using cub::LIFESAddCounter;
using cub::LocalDateTime;
namespace keys = cub::keys;

// Opens a real settings file in the fixture's folder, so that stored values outlive a simulated
// restart. The goods themselves are static members of InitScript and outlive the world until they
// are reset.
class GoodsTest : public test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    eng::Settings::Open(folder / "settings.json");
  }
  // A scene's InitScript, made as the scene starts.
  InitScript& Init() {
    // Created on first use and then reused. The world's object owns the component, so this pointer
    // must be dropped whenever the world goes.
    if (!init) init = &World().CreateObject("InitScript").AddComponent<InitScript>();
    return *init;
  }
  // The program started again: the goods and settings as a new process reads them.
  void RestartProgram() {
    // The order matters: the world shuts down while the settings are still open, so that objects
    // being disabled can still store. Then the dangling pointer and the static goods are cleared,
    // and the settings are read anew from the file.
    if (world) world->Shutdown();
    world.reset();
    init = nullptr;
    InitScript::Reset();
    eng::Settings::Reset();
    eng::Settings::Open(folder / "settings.json");
  }
  LIFESAddCounter& Timer() {
    return World().CreateObject("LifesTimer").AddComponent<LIFESAddCounter>();
  }
  InitScript* init = nullptr;
};

TEST_F(GoodsTest, FirstLaunchGivesTheGiftAndStoresTheDefaultsOnce) {
  Init();
  EXPECT_EQ(InitScript::Lifes, 5);
  EXPECT_EQ(InitScript::Gems, 20);
  for (BoostType b : {BoostType::AimBoost, BoostType::ColorBallBoost, BoostType::ExtraSwitchBallsBoost})
    EXPECT_EQ(InitScript::BoostTypeSwitch(b), 0);
  EXPECT_EQ(keys::Lifes.Get(), 5);
  EXPECT_EQ(keys::Gems.Get(), 20);
  EXPECT_EQ(keys::Music.Get(), 1.0f);
  EXPECT_EQ(keys::Sound.Get(), 1);
  EXPECT_EQ(keys::CheckTime.Get(), "0");
  EXPECT_EQ(keys::Lauched.Get(), 1);
  EXPECT_TRUE(keys::AimBoost.Has());

  // A later launch keeps what was spent: no second gift.
  Init().SpendGems(7);
  // Together with the 7 gems spent above, this leaves 20 - 7 = 13 gems and 5 - 1 = 4 lives for the
  // next launch to find.
  Init().SpendLife(1);
  RestartProgram();
  Init();
  EXPECT_EQ(InitScript::Gems, 13);
  EXPECT_EQ(InitScript::Lifes, 4);
}

TEST_F(GoodsTest, LivesStayWithinTheCapAndAreStoredAtOnce) {
  struct Case {
    int lives, add, expected;
  };
  // The sum is cut at the cap of 5, so 3 + 3 gives 5 and not 6. AddLife counts from the static
  // value set here, not from the stored one, which still holds the previous case's result.
  for (const Case c : {Case{5, 1, 5}, Case{3, 3, 5}, Case{2, 1, 3}, Case{0, 5, 5}}) {
    Init();
    InitScript::Lifes = c.lives;
    Init().AddLife(c.add);
    EXPECT_EQ(InitScript::Lifes, c.expected) << c.lives << " + " << c.add;
    EXPECT_EQ(keys::Lifes.Get(), c.expected);
  }
  // SpendLife counts from the stored value and does nothing at 0.
  keys::Lifes.Set(0);
  InitScript::Lifes = 0;
  Init().SpendLife(1);
  EXPECT_EQ(InitScript::Lifes, 0);
  EXPECT_EQ(keys::Lifes.Get(), 0);
  // A value above the cap is corrected by reading it: GetLife returns 5 and also stores it.
  InitScript::Lifes = 9;
  EXPECT_EQ(Init().GetLife(), 5);
  EXPECT_EQ(keys::Lifes.Get(), 5);
}

TEST_F(GoodsTest, BoostStockSurvivesARestartAfterAPauseOrASceneChangeButNotWithoutOne) {
  Init();
  InitScript::ChangeItemCount(BoostType::AimBoost, 1);
  InitScript::ChangeItemCount(BoostType::AimBoost, 1);
  EXPECT_EQ(InitScript::BoostTypeSwitch(BoostType::AimBoost), 2);
  EXPECT_EQ(keys::AimBoost.Get(0), 0) << "boosts wait for a save point";

  // A pause is one save point, and disabling the InitScript further down is the other.
  Init().OnApplicationPause(true);
  RestartProgram();
  Init();
  EXPECT_EQ(InitScript::BoostTypeSwitch(BoostType::AimBoost), 2);

  InitScript::ChangeItemCount(BoostType::ColorBallBoost, 3);
  Init().object().SetActive(false);  // the scene is left: the InitScript is disabled
  RestartProgram();
  Init();
  EXPECT_EQ(InitScript::BoostTypeSwitch(BoostType::ColorBallBoost), 3);
  EXPECT_EQ(InitScript::BoostTypeSwitch(BoostType::AimBoost), 2);
  eng::LogCapture log;
  // A value outside the enum gives a stock of 0 and a log line.
  EXPECT_EQ(InitScript::BoostTypeSwitch(BoostType(7)), 0);
  EXPECT_TRUE(log.Contains("错误"));
}

TEST_F(GoodsTest, ATapOnALevelOpensTheStartPanelOnlyOnTheMapWithNoMenuOpen) {
  Init();
  cub::GameEvent::SetGameStatus(cub::GameState::Map);
  // With a menu open the tap must leave both the game status and the stored level untouched. The
  // second tap, with no menu, changes both.
  Init().OnLevelClicked(7, /*menuOpen=*/true);
  EXPECT_EQ(cub::GameEvent::GameStatus(), cub::GameState::Map);
  EXPECT_FALSE(keys::OpenLevel.Has());
  Init().OnLevelClicked(7, false);
  EXPECT_EQ(cub::GameEvent::GameStatus(), cub::GameState::PlayMenu);
  EXPECT_EQ(keys::OpenLevel.Get(), 7);
}

// With 960 s a life and 3 lives missing, time away either refills all or gives exactly one; a
// clock turned back (the exit recorded in the future) counts as no time away.
TEST_F(GoodsTest, TimeAwayRefillsEveryLifeOrGivesExactlyOne) {
  struct Case {
    int away;
    int lives;
    bool full;
  };
  // 3000 s covers the three missing lives (3 * 960 = 2880), so all come back. 2000 s would cover
  // two, yet gives one and a full countdown. 100 s gives none and leaves 960 - 100 = 860 s.
  for (const Case c : {Case{3000, 5, true}, Case{2000, 3, false}, Case{100, 2, false}, Case{-3600, 2, false}}) {
    // The game was left with 2 of 5 lives and started again c.away seconds later.
    RestartProgram();
    // These go straight into the store after the restart and before Init() reads them. The launch
    // flag has to be 1, or Init() would hand out the first-launch gift in place of the 2 lives.
    keys::Lauched.Set(1);
    keys::Lifes.Set(2);
    keys::RestLifeTimer.Set(0);
    keys::DateOfExit.Set(cub::DateTimeText(now));
    const LocalDateTime left = now;
    now = cub::AddSeconds(left, c.away);
    Init();
    LIFESAddCounter& timer = Timer();
    // The time away is settled only when the timer's component runs, so the lives are checked
    // after one tick.
    World().Tick(1.f / 60);
    EXPECT_EQ(InitScript::Lifes, c.lives) << c.away << " s away";
    EXPECT_EQ(keys::Lifes.Get(), c.lives);
    if (c.full) {
      EXPECT_EQ(timer.DisplayText(), "Full");
      EXPECT_EQ(InitScript::RestLifeTimer, 0);
    } else if (c.away == 2000) {
      EXPECT_NEAR(InitScript::RestLifeTimer, 960, 0.1) << "the countdown restarts";
      // The tick has already taken 1/60 s off the 960, and the fraction is dropped, hence 15:59
      // and not 16:00.
      EXPECT_EQ(timer.DisplayText(), "15:59");
    } else {
      // A negative time away is raised to 0, so the clock turned back leaves the whole 960 s.
      EXPECT_NEAR(InitScript::RestLifeTimer, 960 - std::max(c.away, 0), 0.1) << c.away << " s away";
    }
    // Puts the clock back so that the next case leaves at the same moment.
    now = left;
  }
}

TEST_F(GoodsTest, TheCountdownGivesALifeWhenItReachesOneSecond) {
  Init();
  InitScript::Lifes = 4;
  // An exit recorded at the present moment means no time away, so the tick below gives no life by
  // itself.
  InitScript::DateOfExit = cub::DateTimeText(now);
  LIFESAddCounter& timer = Timer();
  World().Tick(1.f / 60);
  ASSERT_TRUE(timer.startTimer);
  InitScript::RestLifeTimer = 1.5f;
  // 1.5 - 0.4 = 1.1 is still above one second. The next 0.2 brings it to 0.9, which gives the life
  // and sets the countdown back to a full 960.
  timer.TimeCount(0.4f);
  EXPECT_EQ(InitScript::Lifes, 4);
  timer.TimeCount(0.2f);
  EXPECT_EQ(InitScript::Lifes, 5);
  EXPECT_EQ(InitScript::RestLifeTimer, 960);
}

TEST_F(GoodsTest, AnUnreadableExitTimeCountsAsNoExitRecorded) {
  Init();
  InitScript::Lifes = 4;
  InitScript::DateOfExit = "24.12.2026 09:30:00";  // another culture's form
  eng::LogCapture log;
  Timer();
  World().Tick(1.f / 60);
  EXPECT_TRUE(log.Contains("DateOfExit \"24.12.2026 09:30:00\" cannot be read"));
  EXPECT_EQ(InitScript::Lifes, 4);
  // The unreadable text is replaced by the present time, so the next reading has a valid start.
  EXPECT_EQ(InitScript::DateOfExit, cub::DateTimeText(now));
}

TEST(LifeTimerText, ShowsMinutesOrHours) {
  // Fractions of a second are cut off, not rounded: 61.5 shows as 01:01. The flag adds the hours,
  // so 3725 = 3600 + 2 * 60 + 5 reads 01:02:05.
  EXPECT_EQ(LIFESAddCounter::TimerText(61.5f, false), "01:01");
  EXPECT_EQ(LIFESAddCounter::TimerText(3725.f, true), "01:02:05");
  EXPECT_EQ(LIFESAddCounter::TimerText(960.f, false), "16:00");
  EXPECT_EQ(LIFESAddCounter::TimerText(0.f, false), "00:00");
}

TEST(LocalSeconds, CountsAcrossMonthsYearsAndLeapDays) {
  const LocalDateTime a{2026, 12, 31, 23, 59, 30};
  // 30 s reach midnight and the new year; the other 1970 s are 32 minutes and 50 seconds.
  EXPECT_EQ(cub::AddSeconds(a, 2000), (LocalDateTime{2027, 1, 1, 0, 32, 50}));
  EXPECT_EQ(cub::SecondsBetween(a, cub::AddSeconds(a, 2000)), 2000);
  EXPECT_EQ(cub::AddSeconds(LocalDateTime{2024, 2, 28, 12, 0, 0}, 86400), (LocalDateTime{2024, 2, 29, 12, 0, 0}));
  EXPECT_EQ(cub::FromSecondsSinceYearOne(0), (LocalDateTime{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(cub::SecondsSinceYearOne(LocalDateTime{1, 1, 2, 0, 0, 0}), 86400);
}

TEST_F(GoodsTest, TheStartedClockRunsOnFromTheGivenTime) {
  double seconds = 0;
  // Replaces the fixture's clock. The lambda reads the local variable by reference, so assigning
  // `seconds` moves the time. 2000.7 s are 33 minutes and 20 seconds with the fraction dropped.
  cub::LocalClock::StartAt({2026, 12, 24, 10, 0, 0}, [&seconds] { return seconds; });
  EXPECT_EQ(cub::LocalClock::Now(), (LocalDateTime{2026, 12, 24, 10, 0, 0}));
  seconds = 2000.7;
  EXPECT_EQ(cub::LocalClock::Now(), (LocalDateTime{2026, 12, 24, 10, 33, 20}));
}

TEST(GoodsSettingsText, KeepsDefaultsForMissingOrBadFields) {
  // FailedCost has the wrong type and keeps its default of 10, while the good fields beside it are
  // still taken.
  ASSERT_TRUE(cub::GoodsSettings::LoadFromText(R"({"CapOfLife": 7, "FailedCost": "ten", "TotalTimeForRestLifeMin": 1})"));
  const auto& s = cub::GoodsSettings::Get();
  EXPECT_EQ(s.CapOfLife, 7);
  EXPECT_EQ(s.FailedCost, 10);
  EXPECT_EQ(s.SecondsPerLife(), 120);
  // A text that cannot be read also drops what was loaded before: the cap goes from 7 back to 5.
  EXPECT_FALSE(cub::GoodsSettings::LoadFromText("not json"));
  EXPECT_EQ(cub::GoodsSettings::Get().CapOfLife, 5);
  cub::GoodsSettings::Reset();
  EXPECT_EQ(cub::GoodsSettings::Get().SecondsPerLife(), 960);  // the shipped Data/Goods
  // The settings are shared by the whole process, so they are cleared again for the tests that
  // follow.
  cub::GoodsSettings::Reset();
}

}  // namespace

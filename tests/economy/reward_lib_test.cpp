// Rewards by placement key, their grants (stored and flushed at once), and the luck wheel's
// table: the shipped odds over many seeded spins, the slice boundaries, the shipped file, and
// files that do not read.
#include "economy/reward_lib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/reward_lib_wheel.h"
#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace {

using cub::BoostType;
using cub::InitScript;
using cub::LuckWheelTable;
using cub::Reward;
using cub::RewardKind;
using cub::RewardLib;

// Gems have no boost type, but the field needs a value. ColorBallBoost is the same filler the
// lives reward uses below, so expected and returned rewards agree on it.
Reward Gems(int n) { return {RewardKind::Gems, BoostType::ColorBallBoost, n}; }
Reward Boost(BoostType t, int n) { return {RewardKind::Boost, t, n}; }

TEST(RewardKeys, EachVideoKeyGrantsWhatItsTableSays) {
  // An empty optional stands for a key that grants nothing by itself. The count of 0 for AdLife
  // does not mean nothing: the grant test below shows that this reward fills the lives up to the
  // cap.
  const struct {
    const char* key;
    std::optional<Reward> reward;
  } cases[] = {
      {"AdLife", Reward{RewardKind::Lives, BoostType::ColorBallBoost, 0}},
      {"MainMenuGemsAdd", Gems(10)},
      {"Boost_ExtraSwitchBallsBoost", Boost(BoostType::ExtraSwitchBallsBoost, 1)},
      {"Boost_ColorBallBoost", Boost(BoostType::ColorBallBoost, 1)},
      {"Boost_AimBoost", Boost(BoostType::AimBoost, 1)},
      // Keys whose close callbacks do something else, and keys of nothing.
      {"LuckTurnplate", std::nullopt}, {"OpenGift", std::nullopt}, {"LoseContinue", std::nullopt},
      {"Boost_", std::nullopt},        {"Boost_Aim", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RewardLib::ForKey(c.key), c.reward) << c.key;
  // The reverse direction: the key built from a boost type must lead back to one boost of that
  // same type, so the two functions cannot drift apart in spelling.
  for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost})
    EXPECT_EQ(RewardLib::ForKey(RewardLib::BoostKey(t)), Boost(t, 1)) << "the key made for a boost reads back";
}

// Adds a settings file to the economy fixture, so that a test can tell a value that reached the
// file from one that is only in memory.
class RewardGrant : public test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    eng::Settings::Open(folder / "settings.json");
  }
  // The stored value as a restart would read it: from the file, not the open store (-1: absent).
  int StoredAfterRestart(std::string_view key) {
    // Dropping the open store first forces the value to come from the file. The world and the
    // static goods are left alone, and the settings are open again afterwards, so a test can go on
    // granting after each check. The default of -1 cannot be mistaken for a stored count.
    eng::Settings::Reset();
    eng::Settings::Open(folder / "settings.json");
    return eng::Settings::GetInt(key, -1);
  }
};

TEST_F(RewardGrant, BoostsGemsAndLivesAreStoredAtOnce) {
  auto& goods = World().CreateObject("InitScript").AddComponent<InitScript>();  // first launch: 5 lives, 20 gems
  ASSERT_EQ(InitScript::Gems, 20);

  EXPECT_TRUE(RewardLib::Grant(Boost(BoostType::AimBoost, 2)));
  EXPECT_EQ(InitScript::AimBoost, 2);
  EXPECT_EQ(StoredAfterRestart("AimBoost"), 2) << "a won boost survives a kill before the next save point";

  EXPECT_TRUE(RewardLib::Grant(Gems(50)));
  EXPECT_EQ(InitScript::Gems, 70);
  EXPECT_EQ(StoredAfterRestart("Gems"), 70);

  // Leaves 2 of the 5 lives, so that the refill has something to do. The key is dereferenced
  // without a check because the key test above shows that it has a reward.
  goods.SpendLife(3);
  EXPECT_TRUE(RewardLib::Grant(*RewardLib::ForKey("AdLife")));
  EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
  EXPECT_EQ(StoredAfterRestart("Lifes"), InitScript::CapOfLife);
}

TEST_F(RewardGrant, NothingIsGrantedWithoutAGoodsKeeperOrACount) {
  // Must come before the InitScript is created: with no keeper the grant is refused and the gems
  // stay at 0. The 20 gems checked at the end are then the first-launch gift alone.
  EXPECT_FALSE(RewardLib::Grant(Gems(10))) << "no goods keeper in the scene";
  EXPECT_EQ(InitScript::Gems, 0);
  World().CreateObject("InitScript").AddComponent<InitScript>();
  EXPECT_FALSE(RewardLib::Grant(Gems(0)));
  // A boost type outside the enum is refused even with a valid count.
  EXPECT_FALSE(RewardLib::Grant(Boost(BoostType(9), 1)));
  EXPECT_FALSE(RewardLib::Grant(Boost(BoostType::AimBoost, 0)));
  EXPECT_EQ(InitScript::Gems, 20);
  EXPECT_EQ(InitScript::AimBoost, 0);
}

// The Part's odds: 20 % each for one rainbow, one aim, one extra bubble and 10 gems; 5 % each for
// two extra bubbles, two rainbows, two aims and 50 gems.
TEST(LuckWheel, SeededSpinsFallOnEachPrizeWithItsOdds) {
  const LuckWheelTable& wheel = LuckWheelTable::Get();  // the shipped file
  // Four prizes at 0.20 and four at 0.05 add up to 1, so there is no room for a spin that lands on
  // something else.
  const struct {
    Reward prize;
    double share;
  } expected[] = {
      {Boost(BoostType::ColorBallBoost, 1), 0.20},        {Boost(BoostType::AimBoost, 1), 0.20},
      {Boost(BoostType::ExtraSwitchBallsBoost, 1), 0.20}, {Gems(10), 0.20},
      {Boost(BoostType::ExtraSwitchBallsBoost, 2), 0.05}, {Boost(BoostType::ColorBallBoost, 2), 0.05},
      {Boost(BoostType::AimBoost, 2), 0.05},              {Gems(50), 0.05},
  };
  constexpr int kSpins = 40000;
  // A fixed seed makes the sequence of draws repeatable, so the statistical limits below give the
  // same verdict on each run.
  eng::Random::Seed(20261224);
  std::vector<int> counts(std::size(expected), 0);
  int beyondTurn = 0;
  for (int i = 0; i < kSpins; ++i) {
    const float angle = wheel.DrawAngle();
    // Counted separately because PrizeAt reads angles modulo 360: a draw outside one turn would
    // still find a prize and would not show in the counts.
    if (angle < 0 || angle >= 360) ++beyondTurn;
    const Reward prize = wheel.PrizeAt(angle);
    // The eight prizes differ from each other, so a spin adds to at most one count, and a spin
    // that matches none leaves the total short.
    for (std::size_t k = 0; k < std::size(expected); ++k)
      if (expected[k].prize == prize) ++counts[k];
  }
  EXPECT_EQ(beyondTurn, 0);
  int total = 0;
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    total += counts[k];
    const double mean = kSpins * expected[k].share;
    // The spread of a binomial count. For a share of 0.20 the mean is 8000 and sigma is sqrt(40000
    // * 0.2 * 0.8) = 80, so the count may be off by 320. For 0.05 the mean is 2000 and sigma about
    // 43.6, which allows about 174.
    const double sigma = std::sqrt(kSpins * expected[k].share * (1 - expected[k].share));
    EXPECT_NEAR(counts[k], mean, 4 * sigma) << "prize " << k << " (" << int(expected[k].prize.kind) << ", "
                                            << expected[k].prize.count << ")";
  }
  EXPECT_EQ(total, kSpins) << "every spin lands on one of the eight prizes";
}

TEST(LuckWheel, EachAngleGivesThePrizeOfItsSlice) {
  const LuckWheelTable wheel = LuckWheelTable::BuiltIn();
  // The angles sit on both sides of the slice ends: an upper end is exclusive, so 44.99 is still
  // the first slice and 45 is the next. The prize at 0 also fills the last slice from 345 on, and
  // -15 wraps round to 345.
  const struct {
    float angle;
    Reward prize;
  } cases[] = {
      {0, Boost(BoostType::ColorBallBoost, 1)},      {44.99f, Boost(BoostType::ColorBallBoost, 1)},
      {45, Boost(BoostType::AimBoost, 1)},            // a real number drawn at an upper end is the next slice's
      {75, Boost(BoostType::ExtraSwitchBallsBoost, 1)}, {134.9f, Boost(BoostType::ExtraSwitchBallsBoost, 1)},
      {135, Gems(10)},                                 {164, Gems(10)},
      {165, Boost(BoostType::ExtraSwitchBallsBoost, 2)}, {225, Boost(BoostType::ColorBallBoost, 2)},
      {254, Boost(BoostType::ColorBallBoost, 2)},      {255, Boost(BoostType::AimBoost, 2)},
      {315, Gems(50)},                                 {344.9f, Gems(50)},
      {345, Boost(BoostType::ColorBallBoost, 1)},      {359, Boost(BoostType::ColorBallBoost, 1)},
      {2025, Boost(BoostType::ColorBallBoost, 2)},     // 1800 + 225: five turns read modulo 360
      {-15, Boost(BoostType::ColorBallBoost, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(wheel.PrizeAt(c.angle), c.prize) << c.angle;
}

TEST(LuckWheel, TheShippedFileIsTheBuiltInTable) {
  const eng::FileRead read = eng::Assets::ReadText(LuckWheelTable::kAssetPath, 64 * 1024);
  ASSERT_TRUE(read.ok());
  std::string error;
  const LuckWheelTable shipped = LuckWheelTable::Parse(read.bytes, &error);
  // This check carries the test: a file that fails to parse also yields the built-in table, so the
  // two comparisons below would pass without it.
  EXPECT_EQ(error, "");
  const LuckWheelTable builtIn = LuckWheelTable::BuiltIn();
  EXPECT_EQ(shipped.draws, builtIn.draws);
  EXPECT_EQ(shipped.slices, builtIn.slices);
}

TEST(LuckWheel, AFileThatDoesNotReadNamesItsFaultAndGivesTheBuiltInTable) {
  // Two valid halves of a table. A case with a damaged half pairs it with the good other half, so
  // the fault reported can only come from the damaged one.
  const std::string draws = R"("draws":[{"weight":1,"angles":[{"from":0,"to":10}]}])";
  const std::string slices = R"("slices":[{"below":360,"gems":5}])";
  // Each fault is a part of the expected message, not the whole. A draw range may not end at 360,
  // because that is already the next turn, while the last slice must reach 360, because its bound
  // is exclusive.
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{", "not valid JSON"},
      {"{" + slices + "}", "\"draws\" must be a list"},
      {R"({"draws":[{"weight":0,"angles":[{"from":0,"to":10}]}],)" + slices + "}", "add up to nothing"},
      {R"({"draws":[{"weight":1,"angles":[{"from":10,"to":5}]}],)" + slices + "}", "draw 1: a range must lie"},
      {R"({"draws":[{"weight":1,"angles":[{"from":0,"to":360}]}],)" + slices + "}", "draw 1: a range must lie"},
      {R"({"draws":[{"weight":1,"angles":[{"from":0.5,"to":9,"integer":true}]}],)" + slices + "}", "whole ends"},
      {"{" + draws + R"(,"slices":[{"below":200,"gems":5},{"below":100,"gems":5}]})", "slice 2: \"below\" must rise"},
      {"{" + draws + R"(,"slices":[{"below":200,"gems":5}]})", "must reach 360"},
      {"{" + draws + R"(,"slices":[{"below":360,"boost":"Hammer"}]})", "slice 1: needs \"gems\" or a \"boost\""},
      {"{" + draws + R"(,"slices":[{"below":360,"boost":"AimBoost","count":0}]})", "slice 1: \"count\""},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy the search.
    std::string error;
    const LuckWheelTable t = LuckWheelTable::Parse(c.text, &error);
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    // The slices must be the built-in ones even where the text had good slices and only its draws
    // were bad: a table is never half taken over.
    EXPECT_EQ(t.slices, LuckWheelTable::BuiltIn().slices) << c.text;
  }
  std::string error;
  // The two halves joined unchanged read without error, which confirms that the faults above come
  // from the damage. The single slice covers the whole turn, so 5 degrees gives 5 gems, where the
  // built-in table would give a boost.
  const LuckWheelTable good = LuckWheelTable::Parse("{" + draws + "," + slices + "}", &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(good.PrizeAt(5), Gems(5));
}

}  // namespace

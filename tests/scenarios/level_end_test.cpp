// The end of a level, played headless through its panels: the win sequence with its bonus
// pushes, the win banner and the win panel counting the score, the stored stars and best score,
// the continue offer (gems, too few gems, declining) with the failure panel, and the tutorial
// card. The levels are small fixtures: won at the first chance (no cub to rescue, the first star
// free) or lost at once (no moves).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "flow/game/register_list_in_game.h"
#include "flow/game/tutorial_card.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/text.h"
#include "platform/storage/settings.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"
#include "ui/level_end/ui_failed_banner.h"
#include "ui/level_end/ui_win_menu.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

const std::vector<std::string> kNoCub{"1 1 2 2 3 3 1 1 2 2 3"};
const std::vector<std::string> kWalledCub{"1 1 2 2 3 3 1 1 2 2 9"};
const std::string kFreeStar = "0/500/900";
constexpr std::uint64_t kMinute = 60 * 60;

Scenario::Options Level(int n) { return Scenario::Options{.seed = 1, .levelNumber = n}; }

RegisterListInGame& Flow(Scenario& s) {
  auto* flow = s.world().FindObjectOfType<RegisterListInGame>();
  EXPECT_NE(flow, nullptr);
  return *flow;
}

bool Showing(UiTag tag) {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(tag) : nullptr;
  return o && o->activeInHierarchy();
}

template <class Panel>
Panel* PanelOf(UiTag tag) {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(tag) : nullptr;
  return o && o->activeInHierarchy() ? o->GetComponent<Panel>() : nullptr;
}

int BallsTagged(Scenario& s) {
  int n = 0;
  for (eng::Object* o : s.world().FindGameObjectsWithTag("Ball"))
    if (o->GetComponent<Ball>()) ++n;
  return n;
}

// ---- the win ------------------------------------------------------------------------------------

TEST(WinSequence, PushesABubbleAMoveEveryTenthOfASecondThenSweepsBannersAndCountsOnThePanel) {
  Scenario s(PlayLevel(kNoCub, 6, kFreeStar), Level(1));
  InitScript::Lifes = 3;  // below the cap, so the life back shows
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinProccess; }, kMinute));
  EXPECT_EQ(InitScript::Lifes, 4) << "a life back when the win starts";
  EXPECT_EQ(RegisterListInGame::movesLeftAtWin, 6);

  // One push per move left: the frames at which the count drops, and the counter's texts.
  std::vector<std::uint64_t> drops;
  std::vector<std::string> shown;
  float last = s.moves();
  std::uint64_t lastBall = 0, banner = 0;
  ASSERT_TRUE(s.RunUntil([&] {
    if (s.moves() < last) {
      drops.push_back(s.frame());
      last = s.moves();
    }
    const std::string& text = Flow(s).moves->text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    if (BallsTagged(s) > 0) lastBall = s.frame();
    if (s.status() == GameState::WinBanner && !banner) banner = s.frame();
    return banner != 0;
  }, kMinute));
  ASSERT_EQ(drops.size(), 6u);
  for (std::size_t i = 1; i < drops.size(); ++i) {
    // 0.1 s (six frames, seven when the sum of the frame times falls short) and one frame.
    EXPECT_GE(drops[i] - drops[i - 1], 7u) << i;
    EXPECT_LE(drops[i] - drops[i - 1], 8u) << i;
  }
  EXPECT_EQ(shown.back(), "0");
  EXPECT_EQ(s.moves(), 0);
  // The banner comes a second after the last bubble in play is gone (the sweep's 0.1 s steps).
  EXPECT_GE(double(banner - lastBall) / 60, 1.0);
  EXPECT_LE(double(banner - lastBall) / 60, 1.15);
  EXPECT_EQ(s.audio().CountOf("winSound"), 1u);
  EXPECT_EQ(s.audio().CountOf("aplauds"), 1u);

  // The win is stored as soon as the banner starts.
  const int stars = s.stars(), score = s.score();
  EXPECT_GE(score, 6 * 500) << "every bonus push scores";
  EXPECT_EQ(eng::Settings::GetInt("Won"), 1);
  EXPECT_EQ(eng::Settings::GetInt("Level.001.StarsCount"), stars);
  EXPECT_EQ(eng::Settings::GetInt("Score1"), score);

  // The banner's 2.7 s, then the panel: the stars one by one, the score in steps of 500.
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinMenu; }, kMinute));
  EXPECT_NEAR(double(s.frame() - banner) / 60, 2.7, 0.05);
  UiWinMenu* win = PanelOf<UiWinMenu>(UiTag::MenuWin);
  ASSERT_NE(win, nullptr);
  std::vector<std::string> counted;
  ASSERT_TRUE(s.RunUntil([&] {
    const std::string& t = win->score->text;
    if (counted.empty() || counted.back() != t) counted.push_back(t);
    return win->scoreCounted();
  }, kMinute));
  ASSERT_GE(counted.size(), 2u);
  for (std::size_t i = 0; i + 1 < counted.size(); ++i) EXPECT_EQ(counted[i], std::to_string(500 * i));
  EXPECT_EQ(counted.back(), std::to_string(score));
  s.Frames(60);
  int lit = 0;
  for (auto& star : win->stars) lit += star->activeSelf() ? 1 : 0;
  EXPECT_EQ(lit, stars);

  // "Next": the life back is spent again, the map opens.
  ASSERT_TRUE(s.Click("Next"));
  EXPECT_EQ(InitScript::Lifes, 3);
  ASSERT_TRUE(s.RunUntil([&] { return s.world().activeScene() == "map"; }, kMinute));
}

TEST(WinSequence, AtTheLifeCapAWinStillCostsNoLife) {
  Scenario s(PlayLevel(kNoCub, 2, kFreeStar), Level(1));
  ASSERT_EQ(InitScript::Lifes, InitScript::CapOfLife) << "the first launch fills the lives";
  ASSERT_TRUE(s.RunUntil([&] { return s.Click("Next"); }, kMinute));
  EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
  EXPECT_EQ(eng::Settings::GetInt("Lifes"), InitScript::CapOfLife);
}

TEST(WinSequence, EnteringWinProccessAgainDoesNotRestartIt) {
  Scenario s(PlayLevel(kNoCub, 4, kFreeStar), Level(1));
  InitScript::Lifes = 2;
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinProccess; }, kMinute));
  ASSERT_TRUE(s.RunUntil([&] { return s.moves() < 4; }, kMinute));
  GameEvent::SetGameStatus(GameState::WinProccess);  // a second entry mid-sequence
  int drops = 1;
  float last = s.moves();
  ASSERT_TRUE(s.RunUntil([&] {
    if (s.moves() < last) ++drops, last = s.moves();
    return s.status() == GameState::WinBanner;
  }, kMinute));
  EXPECT_EQ(drops, 4) << "one push a move, not two sequences' worth";
  EXPECT_EQ(s.moves(), 0);
  EXPECT_EQ(InitScript::Lifes, 3) << "one life back";
  EXPECT_EQ(s.audio().CountOf("winSound"), 1u);
}

struct StoredBest {
  const char* name;
  int stars, score;   // stored before the win
  bool kept;          // the stored values stay (else the win's replace them)
};

class StoredResult : public ::testing::TestWithParam<StoredBest> {};

TEST_P(StoredResult, StarsAndBestScoreAreOnlyEverRaised) {
  const StoredBest c = GetParam();
  Scenario s(PlayLevel(kNoCub, 3, kFreeStar), Level(7));
  eng::Settings::SetInt("Level.007.StarsCount", c.stars);
  eng::Settings::SetInt("Score7", c.score);
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinBanner; }, kMinute));
  EXPECT_EQ(eng::Settings::GetInt("Level.007.StarsCount"), c.kept ? c.stars : s.stars());
  EXPECT_EQ(eng::Settings::GetInt("Score7"), c.kept ? c.score : s.score());
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredResult,
                         ::testing::Values(StoredBest{"BetterBefore", 3, 1000000, true},
                                           StoredBest{"NothingBefore", 0, 0, false},
                                           StoredBest{"WorseBefore", 1, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bubbles still falling when the banner comes are caught meanwhile and score (here the points
// come straight in, enough for the third star): the panel shows the final score and stars, and
// the stored bests are those, not the banner's.
TEST(WinSequence, PointsAfterTheBannerReachTheStoredBest) {
  Scenario s(PlayLevel(kNoCub, 3, "0/500/100000"), Level(7));
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinBanner; }, kMinute));
  ASSERT_EQ(eng::Settings::GetInt("Score7"), s.score());
  ASSERT_LT(s.stars(), 3);
  mainscript::Score = LevelData::star3 + 20;
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinMenu; }, kMinute));
  UiWinMenu* win = PanelOf<UiWinMenu>(UiTag::MenuWin);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return win->scoreCounted(); }, kMinute));
  EXPECT_EQ(win->score->text, std::to_string(LevelData::star3 + 20));
  EXPECT_EQ(eng::Settings::GetInt("Score7"), LevelData::star3 + 20);
  EXPECT_EQ(eng::Settings::GetInt("Level.007.StarsCount"), 3);
}

struct CountCase {
  int score;
  std::vector<std::string> shown;
};

class WinPanelCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(WinPanelCount, CountsInStepsOf500ThenShowsTheScore) {
  const CountCase c = GetParam();
  Scenario s(PlayLevel(kWalledCub, 20, kFreeStar), Level(5));
  ASSERT_TRUE(s.Settle());
  UiWinMenu* win = UiWinMenu::OpenUi({.stars = 2, .score = c.score});
  ASSERT_NE(win, nullptr);
  std::vector<std::string> shown;
  ASSERT_TRUE(s.RunUntil([&] {
    const std::string& t = win->score->text;
    if (shown.empty() || shown.back() != t) shown.push_back(t);
    return win->scoreCounted();
  }, kMinute));
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Scores, WinPanelCount,
                         ::testing::Values(CountCase{1234, {"0", "500", "1000", "1234"}}, CountCase{400, {"0", "400"}},
                                           CountCase{1000, {"0", "500", "1000"}}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

// Leaving a won level for the map calls the reward hook on odd levels only.
class RewardOnLeaving : public ::testing::TestWithParam<int> {};

TEST_P(RewardOnLeaving, OnlyOddLevelsCallTheHook) {
  const int level = GetParam();
  Scenario s(PlayLevel(kNoCub, 1, kFreeStar), Level(level));
  int hooks = 0;
  const int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view line) {
    if (line.find("RewardLib ShowReward") != std::string_view::npos) ++hooks;
  });
  ASSERT_TRUE(s.RunUntil([&] { return s.Click("Next"); }, kMinute));
  eng::Log::RemoveSink(sink);
  EXPECT_EQ(hooks, level % 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, RewardOnLeaving, ::testing::Values(7, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// ---- the loss -----------------------------------------------------------------------------------

// Lost at once: the level opens with no moves; 1.5 s of the out-of-moves text, then the offer.
UiFailedBanner* OfferOpen(Scenario& s) {
  EXPECT_TRUE(s.RunUntil([&] { return s.status() == GameState::PreFailed; }, kMinute));
  UiFailedBanner* offer = nullptr;
  EXPECT_TRUE(s.RunUntil([&] { return (offer = PanelOf<UiFailedBanner>(UiTag::PreFailedBanner)) && !offer->opening(); }, 60));
  return offer;
}

struct OfferCase {
  const char* name;
  int gemsOverCost;  // gems owned minus the price
  const char* button;
  bool continues;    // play goes on with the extra moves
  bool notice;       // the small notice shows
};

class ContinueOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ContinueOffer, GemsBuyTheMovesOrTheNoticeShowsAndTheOfferStays) {
  const OfferCase c = GetParam();
  Scenario s(PlayLevel(kWalledCub, 0, kFreeStar), Level(4));
  const GoodsSettings& goods = GoodsSettings::Get();
  InitScript::Gems = goods.FailedCost + c.gemsOverCost;
  UiFailedBanner* offer = OfferOpen(s);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(s.Click(c.button));
  s.Frames(30);
  EXPECT_EQ(Showing(UiTag::NoticeLittle), c.notice);
  if (c.continues) {
    EXPECT_EQ(InitScript::Gems, c.gemsOverCost);
    EXPECT_EQ(eng::Settings::GetInt("Gems"), c.gemsOverCost) << "stored at once";
    EXPECT_EQ(s.moves(), float(goods.ExtraFailedMoves));
    EXPECT_EQ(Flow(s).moves->text, std::to_string(goods.ExtraFailedMoves));
    EXPECT_FALSE(Showing(UiTag::PreFailedBanner));
    ASSERT_TRUE(s.Settle()) << "play goes on: the launcher has a bubble again";
    ASSERT_TRUE(ShootAt(s, {0, 3}));
    EXPECT_EQ(s.moves(), float(goods.ExtraFailedMoves - 1));
  } else {
    EXPECT_EQ(InitScript::Gems, goods.FailedCost + c.gemsOverCost) << "nothing paid";
    EXPECT_EQ(s.moves(), 0);
    EXPECT_EQ(s.status(), GameState::PreFailed);
    EXPECT_TRUE(Showing(UiTag::PreFailedBanner)) << "the offer stays open";
  }
}

INSTANTIATE_TEST_SUITE_P(Offers, ContinueOffer,
                         ::testing::Values(OfferCase{"ExactlyTheGems", 0, "BuyMoves", true, false},
                                           OfferCase{"MoreGems", 7, "BuyMoves", true, false},
                                           OfferCase{"OneGemShort", -1, "BuyMoves", false, true},
                                           // No ad network is set up in these runs: no video.
                                           OfferCase{"NoVideo", 100, "FreeMoves", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinueOffer, DecliningShowsTheFailurePanelWhichSpendsALifeAndLeadsToTheMap) {
  Scenario s(PlayLevel(kWalledCub, 0, kFreeStar), Level(4));
  ASSERT_EQ(InitScript::Lifes, 5);
  ASSERT_NE(OfferOpen(s), nullptr);
  ASSERT_TRUE(s.Click("Close"));
  EXPECT_EQ(s.status(), GameState::GameOver);
  EXPECT_TRUE(Showing(UiTag::MenuFailed));
  EXPECT_EQ(InitScript::Lifes, 4);
  EXPECT_EQ(eng::Settings::GetInt("Lifes"), 4);
  s.Frames(30);
  EXPECT_FALSE(Showing(UiTag::PreFailedBanner));
  ASSERT_TRUE(s.Click("Continue"));
  ASSERT_TRUE(s.RunUntil([&] { return s.world().activeScene() == "map"; }, kMinute));
  EXPECT_EQ(InitScript::Lifes, 4) << "one life for the lost level";
  EXPECT_EQ(eng::Settings::GetInt("Level.004.StarsCount"), 0);
}

TEST(ContinueOffer, TwoQuickTapsPayOnce) {
  Scenario s(PlayLevel(kWalledCub, 0, kFreeStar), Level(4));
  InitScript::Gems = 3 * GoodsSettings::Get().FailedCost;
  ASSERT_NE(OfferOpen(s), nullptr);
  ASSERT_TRUE(s.Click("BuyMoves"));
  s.Click("BuyMoves");  // while it closes
  s.Frames(30);
  EXPECT_EQ(InitScript::Gems, 2 * GoodsSettings::Get().FailedCost);
  EXPECT_EQ(s.moves(), float(GoodsSettings::Get().ExtraFailedMoves));
}

// ---- the tutorial card --------------------------------------------------------------------------

TEST(TutorialCard, TheLevelsThatBringAKindShowTheirEntry) {
  const std::vector<std::pair<int, int>> table{{1, 0}, {3, 2}, {8, 7}, {9, -1}, {11, 8}, {15, 9},
                                               {17, 10}, {26, 11}, {41, 12}, {42, -1}, {0, -1}};
  for (auto [level, entry] : table) EXPECT_EQ(TutorialCard::EntryFor(level), entry) << "level " << level;
}

TEST(TutorialCard, ShowsWhenPlayStartsAndGoesWithTheFirstShot) {
  Scenario s(PlayLevel(kWalledCub, 20, kFreeStar), Level(3));
  ASSERT_TRUE(s.Settle()) << "the card holds nothing";
  TutorialCard* card = Flow(s).tutorialCard.get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->object().activeSelf());
  EXPECT_EQ(card->shownEntry(), 2);
  EXPECT_EQ(card->label->text, "Fire bubbles burn away the bubbles around them");
  ASSERT_TRUE(ShootAt(s, {0, 3})) << "a shot aimed under the card goes through";
  s.Frames(30);
  EXPECT_FALSE(card->object().activeSelf());
}

TEST(TutorialCard, OtherLevelsShowNone) {
  Scenario s(PlayLevel(kWalledCub, 20, kFreeStar), Level(9));
  ASSERT_TRUE(s.Settle());
  TutorialCard* card = Flow(s).tutorialCard.get();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->object().activeSelf());
  EXPECT_EQ(card->shownEntry(), -1);
}

}  // namespace
}  // namespace cub::test

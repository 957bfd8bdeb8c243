// Interstitials on status entries: the content list, every n-th entry of a status, and the
// entries that never get one (the first level's start, an ad already on screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_events.h"
#include "ads/ads_fixture.h"
#include "economy/stored_keys.h"
#include "flow/game_state_base.h"

namespace {

using cub::AdItem;
using cub::AdsContent;
using cub::GameState;

TEST(AdsContent, ReadsTheListAndLeavesBadEntriesOut) {
  const AdsContent c = AdsContent::FromText(R"({
    "adsEvents": [
      {"gameEvent": "WinMenu", "adType": "Interstitial", "callsTreshold": 3},
      {"gameEvent": "NoSuchStatus", "callsTreshold": 1},
      {"gameEvent": "GameOver", "callsTreshold": -1},
      {"gameEvent": "GameOver", "callsTreshold": 1.5},
      {"callsTreshold": 2},
      "WinMenu",
      {"gameEvent": "GameOver", "callsTreshold": 0}
    ],
    "quitAd": true})");
  // Of the seven entries only the first and the last stay. An unknown status, a negative or
  // fractional threshold, a missing status and a bare string are each dropped without harming
  // their neighbours; a threshold of 0 and a missing adType are accepted.
  ASSERT_EQ(c.adsEvents.size(), 2u);
  EXPECT_EQ(c.adsEvents[0].gameEvent, GameState::WinMenu);
  EXPECT_EQ(c.adsEvents[0].callsTreshold, 3);
  EXPECT_EQ(c.adsEvents[0].adType, "Interstitial");
  EXPECT_EQ(c.adsEvents[1].gameEvent, GameState::GameOver);
  EXPECT_EQ(c.adsEvents[1].callsTreshold, 0);
  EXPECT_TRUE(c.quitAd);
  // Wrong shapes give defaults rather than errors: a list at the top, an object where the list
  // belongs, and text where a bool belongs.
  EXPECT_TRUE(AdsContent::FromText("[1, 2]").adsEvents.empty());
  EXPECT_TRUE(AdsContent::FromText(R"({"adsEvents": {"gameEvent": "WinMenu"}})").adsEvents.empty());
  EXPECT_FALSE(AdsContent::FromText(R"({"quitAd": "yes"})").quitAd);
}

TEST(AdsContent, TheShippedListReads) {
  const AdsContent c = AdsContent::Load();
  EXPECT_FALSE(c.adsEvents.empty());
  // The reader accepts 0, which means never, so a shipped entry with 0 would be a dead one.
  for (const AdItem& item : c.adsEvents) EXPECT_GT(item.callsTreshold, 0) << cub::ToString(item.gameEvent);
}

class AdsEventsTest : public test::AdsFixture {
 protected:
  // Replaces the whole list, so a test depends on its own items only; the reference returned lets
  // it read the call counts afterwards.
  cub::AdsEvents& Events(std::vector<AdItem> items) {
    auto* events = cub::AdsEvents::Instance();
    events->items = std::move(items);
    return *events;
  }
  // Enters the status as the state machine reports it; true when an interstitial came up. The
  // ad closes by itself and the next one loads before the following entry.
  bool Enter(GameState s) {
    // Raises the event directly, so no real level has to be played to reach the status.
    cub::GameStateBase::ChangeState.Invoke(s);
    Frames(2);
    const bool shown = AdOnScreen();
    Seconds(6);
    return shown;
  }
};

TEST_F(AdsEventsTest, AnInterstitialOnEveryThirdEntry) {
  StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  auto& events = Events({AdItem{GameState::WinMenu, "Interstitial", 3}, AdItem{GameState::GameOver, "", 0}});
  std::vector<bool> shown;
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(Enter(GameState::GameOver));  // listed with 0: never
    shown.push_back(Enter(GameState::WinMenu));
  }
  // With a threshold of 3, the 3rd, 6th and 9th of the nine entries show an ad.
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
  EXPECT_EQ(events.items[0].calls, 9);
  // Entries are counted even for an item whose threshold of 0 keeps it from showing.
  EXPECT_EQ(events.items[1].calls, 9);
  EXPECT_FALSE(Enter(GameState::Playing));  // not listed
}

TEST_F(AdsEventsTest, NeverOverTheFirstLevelsStart) {
  StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  // A threshold of 1 asks for an ad on each entry, which leaves the open level as the only thing
  // that can hold it back.
  Events({AdItem{GameState::PrePlayBanner, "", 1}, AdItem{GameState::Tutorial, "", 1}});
  cub::keys::OpenLevel.Set(1);
  EXPECT_FALSE(Enter(GameState::PrePlayBanner));
  EXPECT_FALSE(Enter(GameState::Tutorial));
  cub::keys::OpenLevel.Set(2);
  EXPECT_TRUE(Enter(GameState::PrePlayBanner));
}

TEST_F(AdsEventsTest, NeverWhileAVideoRunsButTheEntryCounts) {
  auto& ads = StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  auto& events = Events({AdItem{GameState::WinMenu, "", 1}});
  ads.preloadInterstitialAd();
  Seconds(2);
  // The interstitial is ready beforehand, so a lack of fill cannot be why none appears during the
  // video.
  ASSERT_TRUE(ads.canShowInterstitialAd());
  ads.ShowRewardBasedVideoWithKey(Recording(), "LoseContinue");
  Seconds(1);
  cub::GameStateBase::ChangeState.Invoke(GameState::WinMenu);
  Seconds(8);
  EXPECT_EQ(closes, std::vector<std::string>{"DefaultRewardedVideo"});  // the video ran to its end
  EXPECT_EQ(events.items[0].calls, 1);
  EXPECT_EQ(Logged("InterstitialAdOpenedEvent"), 0);
  EXPECT_EQ(Logged("InterstitialAdShowFailedEvent"), 0);  // not even asked for
  // Still loaded: the skipped entry did not use the interstitial up.
  EXPECT_TRUE(ads.canShowInterstitialAd());
}

// StartAds is not called here, so there is nothing to show from, yet the entry still counts.
TEST_F(AdsEventsTest, NothingBeforeTheChainExists) {
  auto& events = Events({AdItem{GameState::WinMenu, "", 1}});
  EXPECT_FALSE(Enter(GameState::WinMenu));
  EXPECT_EQ(events.items[0].calls, 1);
}

}  // namespace

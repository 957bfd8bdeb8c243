// A network's stand-in SDK loads placement by placement, each in its own time, calls back from
// its worker thread, and uses a placement up with its show.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/network_ad_sdk.h"

namespace {

using eng::AdFillMode;
using eng::NetworkAdKind;

// Each event is checked against the thread that built the recorder, and a single one on that
// thread turns offMainThread false for good. With no events it stays true, so it says something
// only next to a check of the list.
struct Recorder {
  std::mutex m;
  std::vector<std::string> events;
  bool offMainThread = true;
  std::thread::id main = std::this_thread::get_id();
  void Add(const std::string& e) {
    std::lock_guard l(m);
    events.push_back(e);
    offMainThread = offMainThread && std::this_thread::get_id() != main;
  }
};

// The text keeps the placement and the code of a failed load, but not the ad kind or the code of a
// failed show.
eng::NetworkAdEvents Hook(Recorder& r) {
  eng::NetworkAdEvents e;
  e.loaded = [&r](NetworkAdKind, const std::string& p) { r.Add("loaded " + p); };
  e.loadFailed = [&r](NetworkAdKind, const std::string& p, int code, const std::string&) {
    r.Add("failed " + p + " " + std::to_string(code));
  };
  e.opened = [&r](NetworkAdKind, const std::string& p) { r.Add("opened " + p); };
  e.showFailed = [&r](NetworkAdKind, const std::string& p, int, const std::string&) { r.Add("showFailed " + p); };
  e.rewarded = [&r](const std::string& p) { r.Add("rewarded " + p); };
  e.closed = [&r](NetworkAdKind, const std::string& p) { r.Add("closed " + p); };
  return e;
}

// A test name from the case's mode ("showfail").
template <class Case>
std::string ModeName(const testing::TestParamInfo<Case>& info) {
  std::string n(eng::AdFillModeName(info.param.mode));
  std::erase(n, '-');
  return n;
}

void Play(eng::NetworkAdSdk& sdk, double seconds) {
  // The 1e-9 stops rounding from adding a step: ten additions of 0.1 end just below 1 and would
  // otherwise cause an eleventh. The check on the start time of the second load needs that
  // precision.
  for (double t = 0; t < seconds - 1e-9; t += 0.1) sdk.Advance(0.1);
  sdk.Drain();
}

TEST(NetworkAdSdk, EachPlacementLoadsInItsOwnTimeAndAShowUsesItUp) {
  Recorder r;
  eng::StandInAdSettings s;
  s.loadSeconds = 1.5;
  eng::NetworkAdSdk sdk("admob", s);
  sdk.SetEvents(Hook(r));
  sdk.Load(NetworkAdKind::Rewarded, "p1");  // before Initialize: ignored
  sdk.Initialize("app");
  sdk.Load(NetworkAdKind::Rewarded, "p1");
  // Loads take 1.5 s here. p1 starts at 0 and is due at 1.5; p2 starts at 1.0 and is due at 2.5.
  // The checks at 1.6 and 2.6 therefore see first p1 alone, then both.
  Play(sdk, 1.0);
  sdk.Load(NetworkAdKind::Rewarded, "p2");
  sdk.Load(NetworkAdKind::Rewarded, "p1");  // already loading: no second load
  Play(sdk, 0.6);
  EXPECT_TRUE(sdk.IsReady(NetworkAdKind::Rewarded, "p1"));
  EXPECT_FALSE(sdk.IsReady(NetworkAdKind::Rewarded, "p2"));
  EXPECT_FALSE(sdk.IsReady(NetworkAdKind::Interstitial, "p1"));  // kinds are separate
  Play(sdk, 1.0);
  EXPECT_TRUE(sdk.IsReady(NetworkAdKind::Rewarded, "p2"));
  // Four Load calls left two entries: neither the one before Initialize nor the repeat for p1 was
  // counted. The first member of an entry is its start in game time.
  ASSERT_EQ(sdk.loadsStarted().size(), 2u);
  EXPECT_NEAR(sdk.loadsStarted()[1].first, 1.0, 1e-6);

  sdk.Show(NetworkAdKind::Rewarded, "p1");
  // The placement is used up by the call itself, before any time passes.
  EXPECT_FALSE(sdk.IsReady(NetworkAdKind::Rewarded, "p1"));
  sdk.Show(NetworkAdKind::Rewarded, "p2");  // an ad is on screen: refused
  Play(sdk, 7.0);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded p1", "loaded p2", "opened p1", "showFailed p2", "rewarded p1",
                                                "closed p1"}));
  EXPECT_TRUE(r.offMainThread);
  EXPECT_TRUE(sdk.IsReady(NetworkAdKind::Rewarded, "p2"));  // the refused show did not use it up
}

// Both lists are counted from the start, as the recorder is never cleared between the two checks.
// Equal lists mean that nothing more was heard, so a failed load is not tried again.
struct LoadCase {
  AdFillMode mode;
  std::vector<std::string> after2s, after20s;  // the events heard by then
  bool ready;                                  // loaded at the end
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << eng::AdFillModeName(c.mode); }

class NetworkAdSdkLoads : public testing::TestWithParam<LoadCase> {};

TEST_P(NetworkAdSdkLoads, EachModeEndsALoadInItsTime) {
  Recorder r;
  eng::StandInAdSettings s;
  s.mode = GetParam().mode;
  eng::NetworkAdSdk sdk("unity", s);
  sdk.SetEvents(Hook(r));
  sdk.Initialize("3456789");
  sdk.Load(NetworkAdKind::Interstitial, "i1");
  Play(sdk, 2);
  EXPECT_EQ(r.events, GetParam().after2s);
  // Brings the total to 20 s, beyond the 15 s that a slow load takes.
  Play(sdk, 18);
  EXPECT_EQ(r.events, GetParam().after20s);
  EXPECT_EQ(sdk.IsReady(NetworkAdKind::Interstitial, "i1"), GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Modes, NetworkAdSdkLoads,
                         testing::Values(LoadCase{AdFillMode::NoFill, {"failed i1 3"}, {"failed i1 3"}, false},
                                         LoadCase{AdFillMode::Fail, {"failed i1 2"}, {"failed i1 2"}, false},
                                         LoadCase{AdFillMode::Fill, {"loaded i1"}, {"loaded i1"}, true},
                                         LoadCase{AdFillMode::Slow, {}, {"loaded i1"}, true}),  // in 15 s
                         ModeName<LoadCase>);

// Holds the complete list of events from loading through the show, so an extra or missing one
// fails the case.
struct ShowCase {
  AdFillMode mode;
  std::vector<std::string> events;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << eng::AdFillModeName(c.mode); }

class NetworkAdSdkShows : public testing::TestWithParam<ShowCase> {};

// Only a video watched to its end is rewarded; a show that fails still uses the placement up.
TEST_P(NetworkAdSdkShows, ARewardedPlacementShownOnce) {
  Recorder r;
  eng::StandInAdSettings s;
  s.mode = GetParam().mode;
  eng::NetworkAdSdk sdk("facebook", s);
  sdk.SetEvents(Hook(r));
  sdk.Initialize("");
  sdk.Load(NetworkAdKind::Rewarded, "v");
  // Enough for the default load time of 1 s, so the show below finds the placement loaded.
  Play(sdk, 1.5);
  sdk.Show(NetworkAdKind::Rewarded, "v");
  // Holds in every mode listed below, including the one whose show fails.
  EXPECT_FALSE(sdk.IsReady(NetworkAdKind::Rewarded, "v"));
  Play(sdk, 10);
  // Ten seconds have passed since the show, and the lists end with the close or the failure: a
  // placement is not loaded again unless Load is called.
  EXPECT_EQ(r.events, GetParam().events);
  EXPECT_FALSE(sdk.Screen());
}

INSTANTIATE_TEST_SUITE_P(Modes, NetworkAdSdkShows,
                         testing::Values(ShowCase{AdFillMode::Fill, {"loaded v", "opened v", "rewarded v", "closed v"}},
                                         ShowCase{AdFillMode::EarlyClose, {"loaded v", "opened v", "closed v"}},
                                         ShowCase{AdFillMode::ShowFail, {"loaded v", "showFailed v"}}),
                         ModeName<ShowCase>);

}  // namespace

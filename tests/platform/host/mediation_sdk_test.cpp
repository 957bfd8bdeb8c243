// The stand-in mediation SDK's timeline in each mode, as the adapter hears it: events on the
// SDK's worker thread, in game time.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/mediation_sdk.h"

namespace {

using eng::AdFillMode;

// Events arrive on the SDK's thread, so Add takes the lock. The tests read the fields without it,
// which works because they drain the SDK first. Only the thread of the latest event is kept.
struct Recorder {
  std::mutex m;
  std::vector<std::string> events;
  std::thread::id thread;
  void Add(const std::string& e) {
    std::lock_guard l(m);
    events.push_back(e);
    thread = std::this_thread::get_id();
  }
};

// Turns each callback into a line of text, so a whole timeline can be compared as one list. The
// lambdas hold r by reference, so it must live until the last event has been delivered. Error
// messages and the codes of failed shows are left out of the text.
eng::MediationEvents Hook(Recorder& r) {
  eng::MediationEvents e;
  e.interstitialReady = [&r] { r.Add("interstitialReady"); };
  e.interstitialLoadFailed = [&r](int code, const std::string&) { r.Add("interstitialLoadFailed " + std::to_string(code)); };
  e.interstitialOpened = [&r] { r.Add("interstitialOpened"); };
  e.interstitialShowFailed = [&r](int, const std::string&) { r.Add("interstitialShowFailed"); };
  e.interstitialClosed = [&r] { r.Add("interstitialClosed"); };
  e.rewardAvailabilityChanged = [&r](bool a) { r.Add(a ? "available" : "unavailable"); };
  e.rewardOpened = [&r] { r.Add("rewardOpened"); };
  e.rewarded = [&r](const std::string& p) { r.Add("rewarded " + p); };
  e.rewardShowFailed = [&r](int, const std::string&) { r.Add("rewardShowFailed"); };
  e.rewardClosed = [&r] { r.Add("rewardClosed"); };
  return e;
}

// Steps game time by 0.1 s, then waits for the worker to deliver its events. Rounding can add a
// step: ten additions of 0.1 stay just below 1, so Play(sdk, 1) makes 11.
void Play(eng::MediationSdk& sdk, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) sdk.Advance(0.1);
  sdk.Drain();
}

struct ModeCase {
  AdFillMode mode;
  std::vector<std::string> rewardTimeline;  // init, 2 s, show, 10 s
};

// Found by GoogleTest through the argument's namespace, so it must stay beside ModeCase; failures
// then show the mode's name.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << eng::AdFillModeName(c.mode); }

class MediationSdkModes : public testing::TestWithParam<ModeCase> {};

TEST_P(MediationSdkModes, RewardedVideoTimeline) {
  eng::StandInAdSettings s;
  s.mode = GetParam().mode;
  eng::MediationSdk sdk(s);
  Recorder r;
  sdk.SetEvents(Hook(r));
  sdk.Init("key", {"rewardedvideo", "interstitial"});
  Play(sdk, 2);
  const bool available = sdk.IsRewardedVideoAvailable();
  // In the modes that load nothing there is no show, and the timeline ends with the result of the
  // load. In the others the show uses the ad up, hence "unavailable" before the next event, and a
  // new one loads by itself afterwards.
  if (available) sdk.ShowRewardedVideo();
  Play(sdk, 10);
  EXPECT_EQ(r.events, GetParam().rewardTimeline);
  EXPECT_NE(r.thread, std::this_thread::get_id());  // events come from the SDK's own thread
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MediationSdkModes,
    testing::Values(
        ModeCase{AdFillMode::Fill, {"available", "unavailable", "rewardOpened", "rewarded DefaultRewardedVideo",
                                    "rewardClosed", "available"}},
        ModeCase{AdFillMode::NoFill, {"unavailable"}},
        ModeCase{AdFillMode::Fail, {"unavailable"}},
        ModeCase{AdFillMode::Slow, {}},  // still loading: the slow fill takes 15 s
        ModeCase{AdFillMode::ShowFail, {"available", "unavailable", "rewardShowFailed", "available"}},
        // closed at half the countdown: never rewarded
        ModeCase{AdFillMode::EarlyClose, {"available", "unavailable", "rewardOpened", "rewardClosed", "available"}}),
    [](const testing::TestParamInfo<ModeCase>& info) {
      std::string n(eng::AdFillModeName(info.param.mode));
      // GoogleTest does not accept a hyphen in a parameter name.
      std::erase(n, '-');
      return n;
    });

TEST(MediationSdk, InterstitialLoadsFillsAndClosesAfterItsCloseButton) {
  eng::MediationSdk sdk;
  Recorder r;
  sdk.SetEvents(Hook(r));
  sdk.Init("key", {"interstitial"});
  EXPECT_FALSE(sdk.IsInterstitialReady());
  sdk.LoadInterstitial();
  Play(sdk, 1.5);
  ASSERT_TRUE(sdk.IsInterstitialReady());
  sdk.ShowInterstitial();
  EXPECT_FALSE(sdk.IsInterstitialReady());  // used up
  Play(sdk, 1);
  // Stops the test if no ad is showing, because the next line reads through the result.
  ASSERT_TRUE(sdk.Screen());
  EXPECT_FALSE(sdk.Screen()->closeVisible);
  // The button appears between the two checks, and with the default settings the ad then closes
  // without a tap.
  Play(sdk, 1.2);
  ASSERT_TRUE(sdk.Screen());
  EXPECT_TRUE(sdk.Screen()->closeVisible);
  Play(sdk, 1);
  EXPECT_FALSE(sdk.Screen());
  EXPECT_EQ(r.events, (std::vector<std::string>{"interstitialReady", "interstitialOpened", "interstitialClosed"}));
}

TEST(MediationSdk, WithoutAutoCloseTheViewerClosesOnlyOnceTheButtonShows) {
  eng::StandInAdSettings s;
  s.autoClose = false;
  eng::MediationSdk sdk(s);
  Recorder r;
  sdk.SetEvents(Hook(r));
  sdk.Init("key", {"rewardedvideo"});
  Play(sdk, 1.5);
  sdk.ShowRewardedVideo();
  Play(sdk, 3);
  sdk.TapClose();  // mid-countdown: no button yet
  ASSERT_TRUE(sdk.Screen());
  EXPECT_GT(sdk.Screen()->countdown, 2.0);
  Play(sdk, 4);
  sdk.TapClose();
  // TapClose is called outside Play, so its event has to be waited for separately.
  sdk.Drain();
  EXPECT_FALSE(sdk.Screen());
  // No game time passes after the close, so the "available" of a new load is not in this list.
  EXPECT_EQ(r.events, (std::vector<std::string>{"available", "unavailable", "rewardOpened",
                                                "rewarded DefaultRewardedVideo", "rewardClosed"}));
}

TEST(MediationSdk, SettingsFromJsonAndBadValues) {
  auto s = eng::StandInAdSettings::FromJson(nlohmann::json::parse(R"({"mode":"early-close","videoSeconds":3})"));
  EXPECT_EQ(s.mode, AdFillMode::EarlyClose);
  EXPECT_EQ(s.videoSeconds, 3);
  // A key missing from the JSON keeps its default.
  EXPECT_EQ(s.loadSeconds, 1.0);
  // All four are valid JSON, so the exception comes from FromJson: an unknown mode, a negative
  // time, a number given as text, and an array in place of an object.
  for (const char* bad : {R"({"mode":"sometimes"})", R"({"loadSeconds":-1})", R"({"videoSeconds":"5"})", "[]"})
    EXPECT_THROW(eng::StandInAdSettings::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
  EXPECT_FALSE(eng::ParseAdFillMode("FILL"));
}

}  // namespace

// The analytics facade: what each SDK stand-in is given, as the events file records it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/data_tracking_manager.h"
#include "config/services_fixture.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "flow/event_register.h"
#include "platform/host/events_file.h"

namespace {

// Tests here call the facade, then read back the events file as JSON and filter it by SDK name and
// call name. Events() shuts the SDKs down before reading, so a test makes its tracking calls first
// and collects once. The results keep the file's order, which lets tests check sequence as well as
// content.
class DataTrackingTest : public test::ServicesFixture {
 protected:
  // The events file as JSON objects, once every SDK has written what it was given.
  std::vector<nlohmann::json> Events() {
    eng::HostSdks::Shutdown();
    std::vector<nlohmann::json> out;
    for (const auto& line : EventLines()) {
      // With exceptions turned off, a malformed line comes back as a discarded value, so the
      // failure can print the line itself.
      auto j = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << line;
      out.push_back(j);
    }
    return out;
  }
  static std::vector<nlohmann::json> Where(const std::vector<nlohmann::json>& events, const std::string& sdk,
                                           const std::string& call) {
    std::vector<nlohmann::json> out;
    // value() falls back to an empty string, so an event lacking either key just doesn't match.
    for (const auto& e : events)
      if (e.value("sdk", "") == sdk && e.value("call", "") == call) out.push_back(e);
    return out;
  }
};

TEST_F(DataTrackingTest, InitStartsTheSdksInOrderAndSendsEnterGame) {
  eng::LogCapture log;
  cub::DataTrackingManager::Instance()->Init("TD-KEY-1234", "android_default", "");
  EXPECT_TRUE(log.Contains("+++++++++++++++++++++trackEvent:EnterGame, jsonParams:"));
  auto events = Events();
  std::vector<std::string> analyticsCalls;
  // Only analytics calls are kept, so the order check ignores how other SDKs' lines fall between
  // them.
  for (const auto& e : events)
    if (e["sdk"] == "analytics") analyticsCalls.push_back(e["call"].get<std::string>());
  EXPECT_EQ(analyticsCalls, (std::vector<std::string>{"setLogEnabled", "setExceptionReportEnabled", "startSession",
                                                      "trackEvent"}));
  auto session = Where(events, "analytics", "startSession");
  ASSERT_EQ(session.size(), 1u);
  EXPECT_EQ(session[0]["channel"], "android_default");
  auto enter = Where(events, "analytics", "trackEvent");
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0]["event"], "EnterGame");
  EXPECT_FALSE(enter[0].contains("label")) << "an event without parameters goes without a label";
  EXPECT_EQ(Where(events, "host", "init").size(), 1u);
  EXPECT_TRUE(Where(events, "host", "setUserProperty").empty()) << "first start: no label stored yet";
  EXPECT_TRUE(Where(events, "attribution", "start").empty()) << "no attribution key, no attribution SDK";
  // The key given to Init must not reach any line of the events file.
  for (const auto& line : EventLines()) EXPECT_EQ(line.find("TD-KEY-1234"), std::string::npos) << line;
  // The SDK's session callback came from its thread and was handed to the main thread.
  Frames(2);
  EXPECT_TRUE(log.Contains("analytics session started: s1"));
}

TEST_F(DataTrackingTest, ParametersCarryTheStoredLabelAndStayValidJson) {
  // The stored label is expected twice below: on the analytics event and in the host's user
  // property.
  cub::keys::userLabel.Set("B");
  auto* tracking = cub::DataTrackingManager::Instance();
  tracking->Init("k", "android_default", "");
  // Capture begins after Init, so the line matched below can only come from this event.
  eng::LogCapture log;
  tracking->trackEvent("IronSource_RewardShowFail", cub::OrderedStringMap{{"errorCode", "508"}, {"description", "say \"no\""}});
  EXPECT_TRUE(log.Contains(R"(trackEvent:IronSource_RewardShowFail, jsonParams:{"errorCode": "508","description": "say \"no\""})"));
  auto events = Events();
  auto tracked = Where(events, "analytics", "trackEvent");
  // Init sends EnterGame itself, so index 0 is that event and index 1 is the one tracked here.
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[1]["label"], "B");
  // The quotes are escaped in the logged text but plain again once parsed, so they were escaped
  // exactly once.
  EXPECT_EQ(tracked[1]["params"]["description"], "say \"no\"");
  auto logged = Where(events, "host", "logEvent");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_FALSE(logged[0].contains("params")) << "EnterGame has no parameter text";
  EXPECT_EQ(logged[1]["params"]["errorCode"], "508") << "the plugin's JSON text parsed";
  auto property = Where(events, "host", "setUserProperty");
  ASSERT_EQ(property.size(), 1u);
  EXPECT_EQ(property[0]["args"], nlohmann::json::array({"B", "UserABTag"}));
}

TEST_F(DataTrackingTest, EventsBeforeInitSkipThePlugin) {
  // Init is left out on purpose: analytics still records the event, but the host gets no logEvent.
  cub::DataTrackingManager::Instance()->trackEvent("CanShowReward", cub::OrderedStringMap{{"canShow", "False"}});
  auto events = Events();
  EXPECT_EQ(Where(events, "analytics", "trackEvent").size(), 1u);
  EXPECT_TRUE(Where(events, "host", "logEvent").empty());
}

TEST_F(DataTrackingTest, TrackingLoginUsesTheAndroidId) {
  cub::DataTrackingManager::Instance()->trackingLogin();
  // The key is static and outlives the fixture; a value left in it could reach later tests, such
  // as the one expecting no attribution start.
  cub::DataTrackingManager::attributionKey.clear();
  auto events = Events();
  auto login = Where(events, "attribution", "trackLogin");
  ASSERT_EQ(login.size(), 1u);
  // The ID's value is not fixed here, only its length of 16 characters.
  EXPECT_EQ(login[0]["account"].get<std::string>().size(), 16u);
}

TEST_F(DataTrackingTest, ABigEventsFileIsSetAsideAtTheNextStart) {
  {
    // The inner scope closes the stream, so all bytes are on disk before the file is opened again.
    std::ofstream big(EventsPath(), std::ios::binary);
    big << std::string(eng::EventsFile::kRotateBytes + 1, 'x');
  }
  // Shutting down and naming the same path again plays the part of a restart.
  eng::HostSdks::Shutdown();
  eng::HostSdks::SetEventsFile(EventsPath());
  cub::DataTrackingManager::Instance()->trackEvent("EnterGame");
  const auto events = Events();
  // Without Init there is no EnterGame from start-up and no host event, so the single trackEvent
  // gives exactly one line.
  ASSERT_EQ(events.size(), 1u) << "a new file began";
  EXPECT_EQ(events[0]["event"], "EnterGame");
  auto old = EventsPath();
  // += extends the file name itself, where /= would add a path component.
  old += ".old";
  // An unchanged size shows the old file was moved whole, with nothing appended or cut.
  EXPECT_EQ(std::filesystem::file_size(old), eng::EventsFile::kRotateBytes + 1);
}

}  // namespace

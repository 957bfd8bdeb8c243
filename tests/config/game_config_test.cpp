// The remote configuration: reading the document, the A/B assignment, and the loader's retries.
#include <gtest/gtest.h>

#include "config/config_manager.h"
#include "config/game_config.h"
#include "config/game_config_group.h"
#include "config/label_draw.h"
#include "config/services_fixture.h"
#include "economy/stored_keys.h"

namespace {

// The tests on plain values pass documents through Group, which reports a text that does not parse
// but still returns an empty group, and hand the draw to GetConfigByLabel directly. The
// ConfigManager tests run the whole loader: Init starts it on a host component, Frames moves the
// world's clock, and the fake backend supplies the documents. LabelDraw::Override fixes the random
// draw there. The chosen label is kept in cub::keys::userLabel, which ties a later run to the same
// alternative, so it must be set before Init.
cub::GameConfigGroup<cub::GameConfig> Group(const std::string& json) {
  auto g = cub::GameConfigGroup<cub::GameConfig>::Parse(json);
  EXPECT_TRUE(g.has_value()) << json;
  return g.value_or(cub::GameConfigGroup<cub::GameConfig>{});
}

TEST(GameConfig, AMissingKeyKeepsItsDefault) {
  // The second alternative is an empty object and still counts, with every field at its default.
  // The unknown key is skipped without failing the document.
  auto g = Group(R"({"configs":[{"adLoadInterval":12,"adConfigs":[{"adID":"ironSource","rewardID":"a,b"}],"unknown":1},{}]})");
  ASSERT_EQ(g.configs.size(), 2u);
  const cub::GameConfig& first = g.configs[0];
  EXPECT_EQ(first.adLoadInterval, 12);
  EXPECT_EQ(first.userLabel, "_Default");
  EXPECT_EQ(first.labelRatio, 100);
  EXPECT_TRUE(first.enableReenterAd);
  ASSERT_EQ(first.adConfigs.size(), 1u);
  EXPECT_EQ(first.adConfigs[0].adID, "ironSource");
  EXPECT_EQ(first.adConfigs[0].getRewardIDs(), (std::vector<std::string>{"a", "b"}));
  // An ID text that is missing gives a list with one empty entry, not an empty list, so code that
  // goes through the IDs has to expect "".
  EXPECT_EQ(first.adConfigs[0].getInterstitialIDs(), (std::vector<std::string>{""}));
  EXPECT_FALSE(g.configs[1].adConfigs.size());
}

TEST(GameConfig, ADocumentWithNothingToChooseDoesNotParse) {
  // A well-formed object is refused too when its configs are missing, empty or not an array, so a
  // parsed group has at least one alternative.
  for (const char* text : {"", "garbage", "[]", "{}", R"({"configs":[]})", R"({"configs":"x"})", "\x01\xff{"})
    EXPECT_FALSE(cub::GameConfigGroup<cub::GameConfig>::Parse(text).has_value()) << text;
}

TEST(GetConfigByLabel, AStoredLabelWinsOverTheDraw) {
  auto g = Group(R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})");
  // The draws are chosen against the labels: without the stored label, 0 would pick A and 99 would
  // pick B.
  EXPECT_EQ(g.GetConfigByLabel("B", 0).userLabel, "B");
  EXPECT_EQ(g.GetConfigByLabel("A", 99).userLabel, "A");
}

TEST(GetConfigByLabel, DrawsFollowTheRunningSumOfRatios) {
  // Each alternative covers as many draws as its ratio, in document order. With 30 and 70, A takes
  // 0 to 29 and B takes 30 to 99, so draw 30 is the first to reach B.
  struct Case { const char* doc; int draw; const char* label; };
  const Case cases[] = {
      {R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})", 0, "A"},
      {R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})", 29, "A"},
      {R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})", 30, "B"},
      {R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})", 99, "B"},
      // Ratios adding up to 50: draws from 50 fall back to the first alternative.
      {R"({"configs":[{"userLabel":"A","labelRatio":20},{"userLabel":"B","labelRatio":30}]})", 19, "A"},
      {R"({"configs":[{"userLabel":"A","labelRatio":20},{"userLabel":"B","labelRatio":30}]})", 49, "B"},
      {R"({"configs":[{"userLabel":"A","labelRatio":20},{"userLabel":"B","labelRatio":30}]})", 50, "A"},
      {R"({"configs":[{"userLabel":"A","labelRatio":20},{"userLabel":"B","labelRatio":30}]})", 99, "A"},
      // An alternative without a label carries "_Default".
      {R"({"configs":[{"labelRatio":100}]})", 42, "_Default"},
  };
  // The empty first argument stands for no stored label, which leaves the choice to the draw.
  for (const auto& c : cases)
    EXPECT_EQ(Group(c.doc).GetConfigByLabel("", c.draw).userLabel, c.label) << c.doc << " draw " << c.draw;
}

class ConfigManagerTest : public test::ServicesFixture {};

// A host for the loading sequence, as the configuration manager is in the game.
struct Host : eng::Component {};

TEST_F(ConfigManagerTest, GetConfigBeforeAnyLoadIsAFreshRecord) {
  // Before Init the caller gets the built-in defaults, so code that asks early still has usable
  // values.
  const cub::GameConfig c = cub::ConfigManager<cub::GameConfig>::Instance().GetConfig();
  EXPECT_EQ(c.adLoadInterval, 30);
  EXPECT_EQ(c.labelRatio, 100);
  EXPECT_TRUE(c.enableReenterAd);
}

TEST_F(ConfigManagerTest, RetriesEveryFiveSecondsUntilADocumentReadsAndFiresOnce) {
  // Three failures of different kinds, then the document.
  int asked = 0;
  auto& http = UseFakeHttp([&](const std::string&) -> std::optional<eng::HttpResult> {
    // Covers a refused connection, an error status with a body, and a good status whose body is
    // not JSON. Each one must lead to another attempt.
    switch (asked++) {
      case 0: return test::FakeHttpBackend::Refused();
      case 1: { auto r = test::FakeHttpBackend::Ok("<html>gateway error</html>"); r.status = 502; return r; }
      case 2: return test::FakeHttpBackend::Ok("{not json");
      default: return test::FakeHttpBackend::Ok(R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})");
    }
  });
  // With ratios 30 and 70 the draw 31 lies past A's share, so B is expected.
  cub::LabelDraw::Override([] { return 31; });
  auto& host = world_->CreateObject("host").AddComponent<Host>();
  std::vector<std::string> loaded;
  std::vector<double> loadedAt;
  auto& manager = cub::ConfigManager<cub::GameConfig>::Instance();
  // The loader fills {0} with the version and {1} with a time. The time varies, so the URL check
  // below compares only the beginning.
  manager.Init(host, "http://config.test/doc?v={0}&t={1}", [&](const cub::GameConfig& c) {
    loaded.push_back(c.userLabel);
    loadedAt.push_back(world_->time().time);
  });
  // 1200 frames of 1/60 s are 20 s, enough for the three waits of 5 s.
  Frames(60 * 20);
  ASSERT_EQ(loaded, (std::vector<std::string>{"B"}));
  EXPECT_EQ(manager.attempts(), 4);
  EXPECT_EQ(http.urls.size(), 4u);
  // Three waits of 5 s between the four attempts (each transfer here takes a frame or two).
  EXPECT_GE(loadedAt[0], 15.0);
  EXPECT_LT(loadedAt[0], 15.5);
  EXPECT_EQ(cub::keys::userLabel.Get(), "B");
  EXPECT_EQ(http.urls[0].rfind("http://config.test/doc?v=0.1.0&t=", 0), 0u) << http.urls[0];
  // Another 20 s would leave room for several more attempts if the loader were still running.
  Frames(60 * 20);
  EXPECT_EQ(loaded.size(), 1u) << "loaded once, then the loader is inert";
  EXPECT_EQ(http.urls.size(), 4u);
}

TEST_F(ConfigManagerTest, TheStoredLabelKeepsItsAlternativeAndAVanishedOneDrawsAgain) {
  std::string doc = R"({"configs":[{"userLabel":"A","labelRatio":30},{"userLabel":"B","labelRatio":70}]})";
  UseFakeHttp([&](const std::string&) { return std::optional(test::FakeHttpBackend::Ok(doc)); });
  cub::keys::userLabel.Set("A");
  // A draw of 99 would choose B, so getting A proves that the stored label was used.
  cub::LabelDraw::Override([] { return 99; });
  auto& host = world_->CreateObject("host").AddComponent<Host>();
  std::string got;
  cub::ConfigManager<cub::GameConfig>::Instance().Init(host, "http://c/{0}/{1}", [&](const cub::GameConfig& c) { got = c.userLabel; });
  Frames(10);
  EXPECT_EQ(got, "A");

  // Saves the settings, ends the world and reads the settings back, so the label has to survive in
  // the file. The first host goes with its world, hence the second one below.
  Restart();
  // The stored "A" no longer exists in this document. C has the whole ratio of 100, so any draw
  // from 0 to 99 picks it, and its label replaces the old one.
  doc = R"({"configs":[{"userLabel":"C","labelRatio":100}]})";
  UseFakeHttp([&](const std::string&) { return std::optional(test::FakeHttpBackend::Ok(doc)); });
  EXPECT_EQ(cub::keys::userLabel.Get(), "A") << "kept in the settings file";
  auto& host2 = world_->CreateObject("host").AddComponent<Host>();
  cub::ConfigManager<cub::GameConfig>::Instance().Init(host2, "http://c/{0}/{1}", [&](const cub::GameConfig& c) { got = c.userLabel; });
  Frames(10);
  EXPECT_EQ(got, "C");
  EXPECT_EQ(cub::keys::userLabel.Get(), "C");
}

TEST_F(ConfigManagerTest, AnUnusableUrlFormatIsAFailedAttemptNotACrash) {
  auto& http = UseFakeHttp([](const std::string&) { return std::optional(test::FakeHttpBackend::Ok("{}")); });
  auto& host = world_->CreateObject("host").AddComponent<Host>();
  eng::LogCapture log;
  // Only {0} and {1} have values, so {7} makes the format unusable before any request is sent. The
  // callback may be null here because nothing ever loads.
  cub::ConfigManager<cub::GameConfig>::Instance().Init(host, "http://c/{0}/{7}", nullptr);
  // In 6 s there is the attempt at the start and one more after 5 s; a third would come only at
  // about 10 s.
  Frames(60 * 6);
  EXPECT_TRUE(http.urls.empty());
  EXPECT_EQ(cub::ConfigManager<cub::GameConfig>::Instance().attempts(), 2);
  EXPECT_TRUE(log.Contains("config url format text is not usable"));
}

}  // namespace

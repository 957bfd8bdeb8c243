// The shared utilities: event parameters as JSON, Capitialize, MD5Encrypt, the application
// configuration's language entries, the singleton base and the main-thread dispatcher.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "config/app_config.h"
#include "config/game_utils.h"
#include "config/main_thread_dispatcher.h"
#include "config/service_assets.h"
#include "config/services_fixture.h"
#include "platform/core/registry.h"

namespace {

using cub::GameUtils;

// The first tests call plain functions and compare their results. Those on ServiceUtilities need
// the fixture: its overlay folder replaces assets, its world holds the singletons, and Frames lets
// the dispatcher run its queue. A LogCapture is created before the call whose messages it checks,
// since missing assets and failed singleton creation are reported in the log and not by
// exceptions.
TEST(DictionaryToJson, WritesEntriesInOrderAsValidJson) {
  EXPECT_EQ(GameUtils::DictionaryToJson({{"level", "12"}}), R"({"level": "12"})");
  EXPECT_EQ(GameUtils::DictionaryToJson({}), "{}");
  // The entries are given as b, then a, so sorted output would fail. The text is compared exactly,
  // including the space after the colon and none after the comma.
  EXPECT_EQ(GameUtils::DictionaryToJson({{"b", "1"}, {"a", "2"}}), R"({"b": "1","a": "2"})");
  // An SDK's error text with quotes, a backslash and a newline stays one valid JSON object.
  const std::string text = GameUtils::DictionaryToJson({{"errorCode", "508"}, {"description", "no \"fill\"\\\n\x01"}});
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception, so the check below can print the text.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << text;
  EXPECT_EQ(parsed["description"].get<std::string>(), "no \"fill\"\\\n\x01");
}

TEST(GameUtils, CapitializeAndMd5) {
  EXPECT_EQ(GameUtils::Capitialize("ironSource"), "IronSource");
  EXPECT_EQ(GameUtils::Capitialize("zendra"), "Zendra");
  EXPECT_EQ(GameUtils::Capitialize("Unity"), "Unity");
  // An empty text has no first character to change and comes back as it is.
  EXPECT_EQ(GameUtils::Capitialize(""), "");
  // An empty input gives no value, although MD5 defines a hash for it, so callers must handle the
  // missing result.
  EXPECT_FALSE(GameUtils::MD5Encrypt("").has_value());
  EXPECT_EQ(GameUtils::MD5Encrypt("abc").value_or(""), "900150983cd24fb0d6963f7d28e17f72");
  // The bound is in milliseconds; a clock that returned seconds would be about a thousand times
  // too small and fail.
  EXPECT_GT(GameUtils::CurrentTimeMillis(), 1700000000000LL);
}

TEST(AppConfig, LanguageEntries) {
  auto c = cub::AppConfig::Parse(R"({"localizedConfigs":[{"lang":"cn","configURL":"u-cn"},{"lang":"en","configURL":"u-en"}],"ads":["a"]})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetLocalizedConfig("en")->configURL, "u-en");
  EXPECT_EQ(c->GetLocalizedConfig("de")->configURL, "u-cn") << "none matches: the first entry";
  EXPECT_EQ(c->ads, (std::vector<std::string>{"a"}));
  // Without any entries there is no first one to fall back to, so the result is null and callers
  // have to check it.
  EXPECT_EQ(cub::AppConfig::Parse("{}")->GetLocalizedConfig("en"), nullptr);
  EXPECT_FALSE(cub::AppConfig::Parse("[1]"));
  using L = eng::SystemLanguage;
  for (L l : {L::Chinese, L::ChineseSimplified, L::ChineseTraditional}) EXPECT_EQ(cub::AppConfig::LangFor(l), "cn");
  // Languages other than the Chinese ones tested above get "en", including an unknown one.
  for (L l : {L::English, L::German, L::Unknown}) EXPECT_EQ(cub::AppConfig::LangFor(l), "en");
}

class ServiceUtilities : public test::ServicesFixture {};

TEST_F(ServiceUtilities, TheShippedConfigurationAssetsRead) {
  const cub::AppConfig& c = cub::AppConfig::Instance();
  ASSERT_EQ(c.localizedConfigs.size(), 2u);
  for (const char* lang : {"cn", "en"}) {
    const cub::LocalizedConfig* e = c.GetLocalizedConfig(lang);
    // An unmatched language would quietly return the first entry, so comparing lang proves that
    // both really exist.
    EXPECT_EQ(e->lang, lang);
    // Both placeholders are needed: the configuration loader puts the version and the time in
    // their place.
    EXPECT_NE(e->configURL.find("{0}"), std::string::npos);
    EXPECT_NE(e->configURL.find("{1}"), std::string::npos);
    EXPECT_FALSE(e->talkingDataKey.empty());
  }
}

TEST_F(ServiceUtilities, AnOversizedAssetIsNotRead) {
  // The padding is only white space and the whole is still valid JSON, so nothing but the size can
  // be the reason for refusing it.
  WriteAsset("Configs/Zendra", std::string(cub::kMaxServiceAssetBytes + 1, ' ') + "{}");
  eng::LogCapture log;
  EXPECT_FALSE(cub::LoadServiceAsset("Configs/Zendra"));
  EXPECT_TRUE(log.Contains("Configs/Zendra"));
}

TEST_F(ServiceUtilities, AMissingOrBrokenAssetGivesAnEmptyRecordWithALogLine) {
  // The text breaks off inside the array. The record then stays empty, and asking it for a
  // language gives null.
  WriteAsset("Configs/AppConfig", "{\"localizedConfigs\": [");
  eng::LogCapture log;
  EXPECT_TRUE(cub::AppConfig::Instance().localizedConfigs.empty());
  EXPECT_TRUE(log.Contains("is not a JSON object"));
  EXPECT_EQ(cub::AppConfig::Instance().GetLocalizedConfig(), nullptr);
}

class Solo : public cub::SingletonComponent<Solo> {
 public:
  // Names the object that Instance creates, and appears in the log messages checked below.
  static constexpr std::string_view kSingletonName = "Solo";
  // Counts the calls of AwakeValidly, which shows that only the accepted instance is set up and a
  // duplicate is not.
  int awakenings = 0;
 protected:
  void AwakeValidly() override { ++awakenings; }
};

TEST_F(ServiceUtilities, ASingletonIsCreatedOnceAndADuplicateRemovesItself) {
  eng::LogCapture log;
  EXPECT_FALSE(Solo::IsInstantiated());
  Solo* first = Solo::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(log.Contains("Create singleton object: Solo"));
  EXPECT_EQ(first->object().name(), "Solo");
  EXPECT_EQ(Solo::Instance(), first);
  auto& other = world_->CreateObject("placed in a scene");
  // Adding the component by hand imitates a second copy placed in a scene. The existing instance
  // stays in charge and the new component marks itself destroyed.
  Solo& duplicate = other.AddComponent<Solo>();
  EXPECT_TRUE(duplicate.IsDestroyed());
  EXPECT_FALSE(other.IsDestroyed()) << "only the component goes";
  EXPECT_EQ(Solo::Instance(), first);
  EXPECT_EQ(first->awakenings, 1);
  EXPECT_EQ(duplicate.awakenings, 0);
  eng::Scenes::Register("elsewhere", [](eng::World& w) { w.CreateObject("scenery"); });
  world_->LoadScene("elsewhere");
  Frames(2);
  EXPECT_EQ(Solo::Instance(), first) << "it survives scene changes";
}

TEST_F(ServiceUtilities, WithoutAWorldASingletonIsNothingAndSaysSo) {
  // With no world bound, both the search and the creation fail. Each leaves its own log line, and
  // the caller gets null.
  cub::SingletonWorld::Bind(nullptr);
  eng::LogCapture log;
  EXPECT_EQ(Solo::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Can't find singleton object: Solo"));
  EXPECT_TRUE(log.Contains("Can't create singleton object: Solo"));
}

TEST_F(ServiceUtilities, TheDispatcherRunsHostThreadWorkInTheNextDrainInOrder) {
  // Created on the main thread before any work is queued, so that the world has a component that
  // drains the queue.
  cub::MainThreadDispatcher::Instance();
  std::vector<std::string> ran;
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread host([&] {
    cub::MainThreadDispatcher::Enqueue(std::function<void()>([&] {
      ran.push_back("first");
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      // Enqueued while draining: runs in the same pass.
      cub::MainThreadDispatcher::Enqueue(std::function<void()>([&] { ran.push_back("nested"); }));
    }));
    cub::MainThreadDispatcher::Enqueue(std::function<void()>([&] {
      ran.push_back("second");
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    }));
  });
  // Joining first makes it certain that both items are queued and that the vector is not touched
  // by two threads at once.
  host.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the enqueuing thread";
  Frames(1);
  // When "first" runs, "second" is already waiting, so the nested item lines up behind it. All
  // three finish within the single frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "nested"}));
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(cub::MainThreadDispatcher::Pending(), 0u);
}

TEST_F(ServiceUtilities, ManyThreadsEnqueueAtOnceAndNothingIsLost) {
  cub::MainThreadDispatcher::Instance();
  // A plain int is enough, because the threads only queue the increments and the drains on this
  // thread carry them out.
  int count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) cub::MainThreadDispatcher::Enqueue(std::function<void()>([&] { ++count; }));
    });
  for (int i = 0; i < 20; ++i) Frames(1);  // drains run while the threads still enqueue
  for (auto& t : threads) t.join();
  // Picks up whatever was queued after the last drain in the loop. It must follow the joins, or
  // late items could be missing from the 4000.
  Frames(1);
  EXPECT_EQ(count, 8 * 500);
}

}  // namespace

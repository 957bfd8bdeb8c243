// The game's services against the real reference server on loopback: registration once, login
// on every start, the signature checked by the server, the A/B pick kept, and no secret in any
// log line or in the events file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backend/account_record.h"
#include "config/config_manager.h"
#include "config/game_config.h"
#include "config/label_draw.h"
#include "economy/stored_keys.h"
#include "platform/storage/settings.h"
#include "stack_run.h"

namespace {

using Scripts = std::vector<std::string>;

// True once the server has answered a login (whatever the verdict).
std::function<bool()> LoginAnswered(test::StackRun& run) {
  return [&run] { return run.Logged("login response:"); };
}

bool ConfigLoaded() { return cub::ConfigManager<cub::GameConfig>::Instance().configLoaded(); }

std::string Verdict(test::StackRun& run, const std::string& script, int nth = 0) {
  for (const auto& r : run.ServerRequests())
    if (r.value("script", "") == script && nth-- == 0) return r.value("verdict", "");
  return "<none>";
}

TEST(StartupSequence, RegistersOnceThenLogsInOnEveryStartAndTheServerAcceptsTheSignature) {
  test::StackRun run("sequence");
  run.StartServer();
  run.StartGame();
  ASSERT_TRUE(run.RunUntil(LoginAnswered(run)));
  ASSERT_TRUE(run.RunUntil(ConfigLoaded));
  EXPECT_EQ(run.BackendScripts(), (Scripts{"client.starts.php", "client.quickreg.php", "local.login.php"}));
  EXPECT_EQ(Verdict(run, "local.login.php"), "login") << "the server checked the signature and the password";
  const auto record = cub::AccountRecord::Parse(cub::keys::zendraUserData.Get());
  ASSERT_TRUE(record);
  // The login carried the name of the registration answer (the password is not in the log).
  for (const auto& r : run.ServerRequests()) {
    if (r.value("script", "") != "local.login.php") continue;
    for (const auto& kv : r["query"]) {
      if (kv[0] == "username") {
        EXPECT_EQ(kv[1], record->userName);
      }
    }
  }
  run.EndGame();

  run.StartGame();
  ASSERT_TRUE(run.RunUntil([&] { return run.BackendScripts().size() >= 5 && run.Logged("login response:ok"); }));
  EXPECT_EQ(run.BackendScripts(), (Scripts{"client.starts.php", "client.quickreg.php", "local.login.php",
                                           "client.starts.php", "local.login.php"}));
  EXPECT_EQ(Verdict(run, "local.login.php", 1), "login");
  run.EndGame();

  // The record is in a settings file only its owner can read.
  struct stat st{};
  ASSERT_EQ(::stat((run.dataDir() / "settings.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // No secret anywhere a developer or a crash report could see it.
  const std::string password = record->password.reveal();
  const std::string apiKey = "standin-9f3c2a7e51d84b06a1e4c8d2f7b90e35";
  ASSERT_FALSE(password.empty());
  for (const auto& line : run.logLines()) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find(apiKey), std::string::npos) << line;
  }
  const auto events = run.EventFileLines();
  EXPECT_FALSE(events.empty());
  for (const auto& line : events) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find(apiKey), std::string::npos) << line;
  }
  for (const auto& r : run.ServerRequests()) EXPECT_EQ(r.dump().find(password), std::string::npos) << r.dump();
}

TEST(StartupSequence, TheDrawPicksTheAlternativeAndTheStoredLabelKeepsIt) {
  test::StackRun run("ab");
  run.StartServer();  // A 30, B 70
  run.StartGame();   // a fresh process: the draw is set after it, before the document arrives
  cub::LabelDraw::Override([] { return 29; });
  ASSERT_TRUE(run.RunUntil(ConfigLoaded));
  EXPECT_EQ(cub::keys::userLabel.Get(), "A");
  run.EndGame();

  run.StartGame();
  cub::LabelDraw::Override([] { return 99; });  // would give B to a new user
  ASSERT_TRUE(run.RunUntil(ConfigLoaded));
  EXPECT_EQ(cub::ConfigManager<cub::GameConfig>::Instance().GetConfig().userLabel, "A");
  EXPECT_EQ(cub::keys::userLabel.Get(), "A");
  run.EndGame();
  // The analytics user property reported the label stored by the previous start.
  bool property = false;
  for (const auto& e : run.Events())
    if (e.value("call", "") == "setUserProperty") property = e["args"][0] == "A";
  EXPECT_TRUE(property);
}

TEST(StartupSequence, AnAlternativeWithoutALabelIsStoredAsDefault) {
  test::StackRun run("default-label");
  run.StartServer(devserver::Fault::None, R"({"configs":[{"labelRatio":100,"adLoadInterval":10}]})");
  run.StartGame();
  ASSERT_TRUE(run.RunUntil(ConfigLoaded));
  EXPECT_EQ(cub::keys::userLabel.Get(), "_Default");
  EXPECT_EQ(cub::ConfigManager<cub::GameConfig>::Instance().GetConfig().adLoadInterval, 10);
  run.EndGame();
}

}  // namespace

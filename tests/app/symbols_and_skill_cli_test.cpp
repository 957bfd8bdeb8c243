// Two player-facing options from the outside: --symbols stores the colour-symbols setting, the
// pictures follow it and the picture cache keeps both kinds apart; --bot-skill 1 is the bot as it
// always played, and a lower skill still repeats exactly with the same seed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

class PlayerOptionsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_options_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs cubrescue with the data folder `data` and a cache folder of this test; returns stdout,
  // or nothing when the exit code is not 0.
  std::optional<std::string> Run(const std::string& args, const std::string& data = "data") {
    const fs::path out = dir / "out.txt";
    const std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 XDG_CACHE_HOME=" +
                            (dir / "cache").string() + " " CUBRESCUE_BINARY
                                   + test::OfflineAssetsOption() + " --data-dir " + (dir / data).string() +
                            " " + args + " > " + out.string() + " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return std::nullopt;
    std::ifstream in(out);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  }
  std::string Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int StoredSymbols(const std::string& data) {
    std::ifstream in(dir / data / "settings.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("ColourSymbols")) return -1;
    const auto& v = j["ColourSymbols"];
    return v.is_number_integer() ? v.get<int>() : v.is_object() && v.contains("value") ? v["value"].get<int>() : -2;
  }
  int CachedPictureFiles(bool withoutSymbols) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir / "cache" / "cubrescue")) {
      const std::string name = e.path().filename().string();
      if (name.rfind("pictures-", 0) != 0) continue;
      n += (name.find("-nosymbols") != std::string::npos) == withoutSymbols;
    }
    return n;
  }
  fs::path dir;
};

TEST_F(PlayerOptionsCli, SymbolsOptionIsStoredAndTheCacheKeysOnIt) {
  const std::string shot = " --headless --level 13 --seed 3 --frames 120 --screenshot ";
  ASSERT_TRUE(Run(shot + (dir / "on.png").string())) << "default run";
  EXPECT_EQ(CachedPictureFiles(false), 1);
  EXPECT_EQ(CachedPictureFiles(true), 0);

  ASSERT_TRUE(Run("--symbols off" + shot + (dir / "off.png").string()));
  EXPECT_EQ(StoredSymbols("data"), 0);
  EXPECT_EQ(CachedPictureFiles(true), 1) << "pictures without symbols get their own cache file";
  EXPECT_EQ(CachedPictureFiles(false), 1) << "and the other kind is kept";
  EXPECT_NE(Bytes(dir / "on.png"), Bytes(dir / "off.png"));

  // The stored setting holds without the option; the cached pictures read back the same.
  ASSERT_TRUE(Run(shot + (dir / "off2.png").string()));
  EXPECT_EQ(Bytes(dir / "off.png"), Bytes(dir / "off2.png"));
  ASSERT_TRUE(Run("--symbols on" + shot + (dir / "on2.png").string()));
  EXPECT_EQ(StoredSymbols("data"), 1);
  EXPECT_EQ(Bytes(dir / "on.png"), Bytes(dir / "on2.png"));
}

TEST_F(PlayerOptionsCli, BotSkillOneIsTheBotAsItWasAndLowerSkillRepeats) {
  const std::string run = "--headless --autoplay --report --level 6 --seed 11";
  const auto plain = Run(run, "a");
  ASSERT_TRUE(plain && !plain->empty());
  EXPECT_EQ(Run(run + " --bot-skill 1", "b"), plain);
  const auto careless = Run(run + " --bot-skill 0.3", "c");
  ASSERT_TRUE(careless && !careless->empty());
  EXPECT_EQ(Run(run + " --bot-skill 0.3", "d"), careless);
  EXPECT_NE(careless, plain) << "a careless bot should play this level differently";
  for (const char* bad : {"-0.1", "1.5", "nan", "lots"}) EXPECT_FALSE(Run(run + " --bot-skill " + bad, "e")) << bad;
}

}  // namespace

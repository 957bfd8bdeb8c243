// A program that writes its settings and save file is killed (SIGKILL: no handler, no flush)
// at random moments, a few hundred times. After every kill both files must load whole, with
// the state before or after the write that was under way, straight from the main file: no
// damage to set aside, no fall back to the backup, no lock left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"
#include "platform/storage/settings.h"
#include "platform/storage/settings_codec.h"
#include "child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

struct Progress {
  std::atomic<int> started{0};       // the child has opened the settings
  std::atomic<int> settingsDone{0};  // last generation whose settings flush returned
  std::atomic<int> saveDone{0};      // last generation whose save file write returned
};

// A settings store and a save file of realistic size, both naming the generation they hold.
std::string Padding(int generation) { return std::string(3000 + generation % 1000, 'p'); }

std::string SaveText(int generation) {
  std::string levels;
  for (int i = 0; i < 200; ++i) levels += R"({"highestScore": )" + std::to_string(generation) + R"(, "gift": true},)";
  levels.pop_back();
  return R"({"levels": [)" + levels + "]}\n";
}

// The child: writes generation after generation until it is killed.
int Writer(const fs::path& folder, int settingsGeneration, int saveGeneration, Progress& p) {
  eng::Log::SetStderrLevel(eng::LogLevel::Error);
  Settings::Reset();
  Settings::Open(folder / "settings.json");
  if (!Settings::Writable()) return 3;  // a killed writer kept the folder locked
  p.settingsDone = settingsGeneration;
  p.saveDone = saveGeneration;
  p.started = 1;
  for (int g = 1;; ++g) {
    Settings::SetInt("Generation", settingsGeneration + g);
    Settings::SetString("Padding", Padding(settingsGeneration + g));
    if (!Settings::Save()) return 4;
    p.settingsDone = settingsGeneration + g;
    if (!eng::WriteFileAtomic(folder / "save.json", SaveText(saveGeneration + g), folder / "save.json.bak"))
      return 5;
    p.saveDone = saveGeneration + g;
  }
}

// The generation a whole settings file holds, or -1 when it is not one whole store.
int SettingsGeneration(const fs::path& file) {
  const eng::FileRead read = eng::ReadFileLimited(file, 1 << 20);
  if (!read.ok()) return -1;
  const auto decoded = eng::settings_codec::Decode(read.bytes);
  if (!decoded.complete) return -1;
  const auto it = decoded.values.find("Generation");
  if (it == decoded.values.end()) return -1;
  const int* g = std::get_if<int>(&it->second);
  const auto pad = decoded.values.find("Padding");
  if (!g || pad == decoded.values.end() || std::get<std::string>(pad->second) != Padding(*g)) return -1;
  return *g;
}

// The generation a save file holds, or -1 when it is not exactly one version's text.
int SaveGeneration(const fs::path& file, int expectedOld) {
  const eng::FileRead read = eng::ReadFileLimited(file, 1 << 20);
  if (!read.ok()) return -1;
  for (int g : {expectedOld, expectedOld + 1})
    if (read.bytes == SaveText(g)) return g;
  return -1;
}

// The temporary files in the folder, by name.
std::string Temporaries(const fs::path& folder) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (const auto name = entry.path().filename().string(); name.find(".tmp-") != std::string::npos)
      names += name + " ";
  return names;
}

TEST(KillTest, FilesLoadWithTheOldOrTheNewStateAfterEveryKill) {
  constexpr int kKills = 300;
  test::TempFolder folder;
  const fs::path settings = folder / "settings.json";
  const fs::path save = folder / "save.json";
  Settings::Reset();
  Settings::Open(settings);
  Settings::SetInt("Generation", 0);
  Settings::SetString("Padding", Padding(0));
  ASSERT_TRUE(Settings::Save());
  ASSERT_TRUE(eng::WriteFileAtomic(save, SaveText(0), folder / "save.json.bak"));
  Settings::Reset();  // this process lets go of the folder

  std::mt19937 random(12);
  int settingsGeneration = 0, saveGeneration = 0;
  int midWrite = 0;  // kills that left a temporary file: they landed inside a write
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    test::Shared<Progress> progress;
    test::ChildProcess child([&] { return Writer(folder.path(), settingsGeneration, saveGeneration, *progress); });
    while (!progress->started) {
      ASSERT_TRUE(child.Running()) << "the writer ended before it started writing, code " << child.Wait();
      std::this_thread::yield();
    }
    // A few write cycles' time: the kill lands anywhere in a write, between writes or before one.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random)));
    child.Kill();
    ASSERT_EQ(child.Wait(), -SIGKILL) << "the writer stopped by itself (failed write or lock)";
    if (!Temporaries(folder.path()).empty()) ++midWrite;

    const int settingsNow = SettingsGeneration(settings);
    ASSERT_TRUE(settingsNow == progress->settingsDone || settingsNow == progress->settingsDone + 1)
        << "settings hold generation " << settingsNow << ", last flushed " << progress->settingsDone;
    const int saveNow = SaveGeneration(save, progress->saveDone);
    ASSERT_NE(saveNow, -1) << "the save file is neither generation " << progress->saveDone << " nor the next";
    // The backups, when there, are whole earlier versions too.
    if (fs::exists(folder / "settings.json.bak")) {
      ASSERT_NE(SettingsGeneration(folder / "settings.json.bak"), -1);
    }
    if (fs::exists(folder / "save.json.bak")) {
      ASSERT_TRUE(eng::ReadFileLimited(folder / "save.json.bak", 1 << 20).ok());
    }
    settingsGeneration = settingsNow;
    saveGeneration = saveNow;
  }
  // Without kills inside writes the test would prove nothing. The writer does nothing but
  // write, so most kills land in one however fast or loaded the machine is.
  EXPECT_GT(midWrite, kKills / 10);
  ::testing::Test::RecordProperty("kills", kKills);
  ::testing::Test::RecordProperty("kills_inside_a_write", midWrite);
  ::testing::Test::RecordProperty("generations_written", settingsGeneration);

  // A normal start afterwards loads the last state without a warning and clears the leftovers.
  eng::LogCapture log;
  Settings::Open(settings);
  EXPECT_EQ(Settings::GetInt("Generation"), settingsGeneration);
  EXPECT_FALSE(log.Contains("damaged") || log.Contains("backup"));
  Settings::SetInt("Generation", settingsGeneration + 1);
  ASSERT_TRUE(Settings::Save());
  ASSERT_TRUE(eng::WriteFileAtomic(save, SaveText(saveGeneration + 1), folder / "save.json.bak"));
  EXPECT_EQ(Temporaries(folder.path()), "");
  Settings::Reset();
}

}  // namespace

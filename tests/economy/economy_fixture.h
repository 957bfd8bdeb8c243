#pragma once
// A fresh process for economy tests: empty stored settings, a data folder of its own, a world
// for the keepers, and the wall clock replaced by a settable one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "economy/date_text.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/storage/settings.h"

namespace test {

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ProcessState::ResetAll();
    eng::Settings::Reset();
    eng::Log::SetStderrLevel(eng::LogLevel::Error);  // the damaged-file warnings are expected
    std::string pattern = (std::filesystem::temp_directory_path() / "cubrescue-economy-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    folder = pattern;
    eng::Device::SetDataFolder(folder);
    cub::LocalClock::SetForTests([this] { return now; });
  }
  void TearDown() override {
    world.reset();
    cub::LocalClock::SetForTests(nullptr);
    eng::Device::Reset();
    eng::Settings::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  /// A new world, as after a restart of the program (the old one shuts down first).
  eng::World& Restart() {
    if (world) world->Shutdown();
    world = std::make_unique<eng::World>();
    return *world;
  }
  eng::World& World() { return world ? *world : Restart(); }

  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
  cub::LocalDateTime now{2026, 12, 24, 9, 30, 0};
  std::unique_ptr<eng::World> world;
};

}  // namespace test

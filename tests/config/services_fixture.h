#pragma once
// A fresh process for the service code: a headless world the singletons live in, settings in a
// temporary folder, the stand-in SDKs recording to a file there, and HTTP answered by a fake
// backend (or by libcurl when a test asks for the real one).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/singleton_component.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/host/host_sdks.h"
#include "platform/net/fake_http_backend.h"
#include "platform/net/http.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "support/data_folder.h"

namespace test {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ProcessState::ResetAll();
    eng::Settings::Reset();
    eng::Assets::Reset();
    eng::Device::Reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("cubrescue-services-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    test::UseDataFolder(dir_ / "data");
    eng::HostSdks::SetEventsFile(EventsPath());
    NewWorld();
  }
  void TearDown() override {
    EndWorld();
    eng::ProcessState::ResetAll();
    eng::Settings::Reset();
    eng::Assets::Reset();
    eng::Device::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// A new world, as a new start of the game (settings and data folder stay).
  void NewWorld() {
    world_ = std::make_unique<eng::World>();
    driver_ = std::make_unique<eng::HeadlessDriver>(*world_, 1.f / 60.f);
    eng::Http::Install(*world_);
    cub::SingletonWorld::Bind(world_.get());
  }
  /// The end of a run: the world shuts down, the SDKs finish writing.
  void EndWorld() {
    if (world_) world_->Shutdown();
    cub::SingletonWorld::Bind(nullptr);
    eng::HostSdks::Shutdown();
    driver_.reset();
    world_.reset();
  }
  /// Like starting the program again: process state reset, settings read back from the file.
  void Restart() {
    eng::Settings::Save();
    EndWorld();
    eng::ProcessState::ResetAll();
    eng::Settings::Reset();
    eng::Settings::Open(dir_ / "data" / "settings.json");
    eng::HostSdks::SetEventsFile(EventsPath());
    NewWorld();
  }

  FakeHttpBackend& UseFakeHttp(FakeHttpBackend::Responder responder) {
    auto backend = std::make_shared<FakeHttpBackend>(std::move(responder));
    eng::Http::SetBackend(backend);
    return *backend;
  }

  /// Writes an asset into an overlay folder laid over the game's assets.
  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = dir_ / "overlay" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    eng::Assets::SetRoots({dir_ / "overlay"});
  }

  std::filesystem::path EventsPath() const { return dir_ / "data" / "events.jsonl"; }
  /// The events file's lines (after the SDKs have finished writing).
  std::vector<std::string> EventLines() const {
    std::ifstream in(EventsPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void Frames(int n) { driver_->Run(std::uint64_t(n)); }

  std::filesystem::path dir_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
};

}  // namespace test

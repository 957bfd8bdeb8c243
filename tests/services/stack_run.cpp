/*
 * Runs the reference server and a headless game in one process, inside a temporary folder of their
 * own. StartServer writes an overlay and makes it the asset root, so it comes before the StartGame
 * that should find that server. StartGame ends any earlier game, resets the process-wide stores,
 * reopens the same data folder and builds a new world, which RunUntil and PlayToEnd then step.
 * Tests read the outcome back from the collected log lines and the files of both folders.
 */
#include "stack_run.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "config/label_draw.h"
#include "config/services_startup.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/generated_content.h"
#include "flow/clocks/clock_manager.h"
#include "flow/game_event.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/host/host_sdks.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "ui/ui_manager.h"

#include "../support/data_folder.h"  // relative: the services benchmark builds this file too

#ifndef CUBRESCUE_SOURCE_DIR
#define CUBRESCUE_SOURCE_DIR "."
#endif

namespace test {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = CUBRESCUE_SOURCE_DIR;

std::vector<nlohmann::json> ReadJsonLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that does not parse comes back discarded and is skipped, so a
    // half-written last line does not end the read.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

// Leaves eng::Assets alone, unlike test::ResetProcess: the overlay root set by StartServer has to
// survive into the next game.
void FreshProcess() {
  eng::ProcessState::ResetAll();
  eng::Input::Reset();
  eng::Screen::Reset();
  eng::Settings::Reset();
  eng::Device::Reset();
}

}  // namespace

StackRun::StackRun(std::string name)
    : dir_(fs::temp_directory_path() / ("cubrescue-stack-" + std::to_string(::getpid()) + "-" + name)),
      data_(dir_ / "data"),
      log_(std::make_shared<std::vector<std::string>>()) {
  // A folder left by an earlier process with the same id and name would bring its accounts and
  // settings into this run.
  fs::remove_all(dir_);
  fs::create_directories(data_);
  auto lines = log_;
  auto mutex = std::make_shared<std::mutex>();
  sink_ = eng::Log::AddSink([lines, mutex](eng::LogLevel, std::string_view line) {
    std::lock_guard lock(*mutex);
    lines->emplace_back(line);
  });
}

// The game ends while the server and the log sink are still there, so its last requests and lines
// can be recorded. The asset root is dropped before its folder goes, and remove_all takes an error
// code because a destructor must not throw.
StackRun::~StackRun() {
  EndGame();
  StopServer();
  eng::Log::RemoveSink(sink_);
  eng::Assets::Reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string StackRun::DefaultDocument() {
  std::ifstream in(kSource / "tools/devserver/game_config.json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StackRun::StartServer(devserver::Fault fault, const std::string& document, double stallSeconds) {
  StopServer();
  std::ofstream(dir_ / "document.json", std::ios::binary | std::ios::trunc) << document;
  devserver::ServerOptions o;
  o.dataDir = dir_ / "server";
  o.zendraConfig = kSource / "assets/Configs/Zendra.json";
  o.document = dir_ / "document.json";
  o.adList = kSource / "tools/devserver/ad_list.json";
  o.fault = fault;
  o.stallSeconds = stallSeconds;
  server_ = std::make_unique<devserver::DevServer>(o);
  if (!server_->Start()) throw std::runtime_error("devserver did not start");
  if (!devserver::WriteGameOverlay(dir_ / "overlay", o.zendraConfig, kSource / "assets/Configs/AppConfig.json", *server_))
    throw std::runtime_error("no overlay");
  eng::Assets::SetRoots({dir_ / "overlay"});
}

void StackRun::ServerDown() {
  StartServer();
  StopServer();  // the overlay stays, pointing at a port where nothing listens now
}

void StackRun::StopServer() {
  if (server_) server_->Stop();
}

void StackRun::StartGame(int level, std::shared_ptr<eng::HttpBackend> http) {
  EndGame();
  FreshProcess();
  eng::Random::Seed(1);
  test::UseDataFolder(data_);
  if (level > 0) {
    // FreshProcess has reset the store, so these values go in only after UseDataFolder has opened
    // settings.json.
    eng::Settings::SetInt("OpenLevel", level);
    eng::Settings::SetInt("Sound", 1);
  }
  world_ = std::make_unique<eng::World>();
  world_->SetService(cub::GeneratedSounds());
  eng::AudioSystem::Install(*world_, std::make_shared<eng::RecordingAudioBackend>(*world_));
  eng::PhysicsWorld::Install(*world_);
  cub::ClockManager::Install(*world_);
  cub::UiManager::Install(*world_);
  driver_ = std::make_unique<eng::HeadlessDriver>(*world_, 1.f / 60.f);
  driver_->InstallInput();
  cub::RegisterGameContent();
  cub::StartServices(*world_, std::move(http));
  if (level > 0) {
    auto bot = std::make_shared<cub::AutoPlayer>();
    play_ = std::make_unique<cub::PlayDriver>(*world_, [bot](eng::World& w) { return bot->Next(w); });
    play_->Install();
    world_->LoadScene(cub::kGameScene);
  }
}

void StackRun::EndGame() {
  // Lets StartGame and the destructor call this whether or not a game is running.
  if (!world_) return;
  eng::Settings::Save();
  world_->Shutdown();
  cub::StopServices();
  // Both were built on *world_, so they go before it.
  play_.reset();
  driver_.reset();
  world_.reset();
}

// pred is asked before the clock, so a condition that already holds returns true without a frame.
// Game time can outrun real time: with at least 1 ms of sleep a frame, one real second holds at
// most 1000 frames, about 16.7 s of game time.
bool StackRun::RunUntil(const std::function<bool()>& pred, double wallSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    driver_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Needs a StartGame with level > 0, since play_ is empty otherwise. The frame cap also ends the
// loop, so LevelFinished tells whether the bot got to the end. frameSeconds is added to, not
// cleared, by a further call.
std::uint64_t StackRun::PlayToEnd() {
  std::uint64_t frames = 0;
  while (!play_->finished() && frames < cub::PlayDriver::kMaxFrames) {
    const auto t0 = std::chrono::steady_clock::now();
    driver_->Step();
    frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
  }
  return frames;
}

std::vector<nlohmann::json> StackRun::ServerRequests() const { return ReadJsonLines(dir_ / "server" / "requests.jsonl"); }

std::vector<std::string> StackRun::BackendScripts() const {
  std::vector<std::string> out;
  for (const auto& r : ServerRequests())
    if (r.value("path", "").rfind("/zendra/", 0) == 0) out.push_back(r.value("script", ""));
  return out;
}

std::vector<nlohmann::json> StackRun::Events() const { return ReadJsonLines(data_ / "events.jsonl"); }

std::vector<std::string> StackRun::EventFileLines() const {
  std::vector<std::string> out;
  std::ifstream in(data_ / "events.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Lines of earlier starts stay in the log, so a text written during the first start still matches
// during the second.
bool StackRun::Logged(const std::string& text) const {
  for (const auto& l : *log_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

bool StackRun::LevelFinished() const { return play_ && play_->finished(); }

std::string StackRun::Status() const { return cub::ToString(cub::GameEvent::GameStatus()); }

}  // namespace test

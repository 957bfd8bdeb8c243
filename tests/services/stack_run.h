#pragma once
// The whole stack on loopback: the reference server (in process, its real HTTP threads), the
// game's services over libcurl, and optionally a shipped level played to its end by the bot at
// fixed 1/60 s frames. Each Start/End pair is one start of the game; the data folder (settings,
// events file) and the server's folder (accounts, request log) stay across starts.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dev_server.h"

namespace eng {
class HttpBackend;
class World;
class HeadlessDriver;
}  // namespace eng

namespace cub {
class PlayDriver;
}

namespace test {

class StackRun {
 public:
  explicit StackRun(std::string name);
  ~StackRun();
  StackRun(const StackRun&) = delete;
  StackRun& operator=(const StackRun&) = delete;

  /// Starts the server with the fault and document, and lays an overlay over the game's assets
  /// pointing the game at it. "down": a port where nothing listens.
  void StartServer(devserver::Fault fault = devserver::Fault::None, const std::string& document = DefaultDocument(),
                   double stallSeconds = 10);
  void ServerDown();
  void StopServer();

  /// One start of the game: a fresh process (settings read back from the data folder), the
  /// services started (over http, libcurl when null); level > 0 also loads that shipped level
  /// with the bot playing it.
  void StartGame(int level = 0, std::shared_ptr<eng::HttpBackend> http = nullptr);
  /// The end of that start: the world shut down, the services stopped (the SDKs finish writing).
  void EndGame();

  /// Runs frames until pred holds or wallSeconds of real time have passed; sleeps 1 ms between
  /// frames so that a wait on the network does not spin.
  bool RunUntil(const std::function<bool()>& pred, double wallSeconds = 20);
  /// Runs the level until the bot is done; returns the frames run. Each frame's duration (real
  /// time) is kept in frameSeconds.
  std::uint64_t PlayToEnd();
  std::vector<double> frameSeconds;

  /// The server's request log, in arrival order.
  std::vector<nlohmann::json> ServerRequests() const;
  /// The back-end scripts the server was asked for, in order.
  std::vector<std::string> BackendScripts() const;
  /// The events file, one object a line.
  std::vector<nlohmann::json> Events() const;
  std::vector<std::string> EventFileLines() const;
  /// Every log line written since this run was made.
  const std::vector<std::string>& logLines() const { return *log_; }
  bool Logged(const std::string& text) const;

  eng::World& world() { return *world_; }
  /// Whether the bot has finished the level.
  bool LevelFinished() const;
  const std::filesystem::path& dataDir() const { return data_; }
  devserver::DevServer* server() { return server_.get(); }
  /// The level controller's final status name ("WinProccess", "OutOfMoves", ...).
  std::string Status() const;

  static std::string DefaultDocument();

 private:
  std::filesystem::path dir_, data_;
  std::unique_ptr<devserver::DevServer> server_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
  std::unique_ptr<cub::PlayDriver> play_;
  std::shared_ptr<std::vector<std::string>> log_;
  int sink_ = 0;
};

}  // namespace test

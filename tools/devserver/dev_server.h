#pragma once
// The reference back-end and configuration server, on loopback only: the five back-end scripts
// under /zendra/ and the game configuration document under /config/. It checks every signature
// and refuses a bad one, keeps accounts in a file with salted password hashes, records each
// request as one JSON line (passwords left out), and can be told to misbehave for fault tests.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

namespace devserver {

class AccountStore;
class RequestLog;

enum class Fault {
  None,
  Refuse,     // the port is taken but never accepts: connections are refused
  Stall,      // every answer waits stallSeconds first
  Garbage,    // every answer is random bytes
  Huge,       // every answer is a 10 MB body
  BadSign,    // every signature counts as wrong: "error:sign"
  Http500,    // every answer is HTTP 500
};

/// The fault named by text ("none", "refuse", "stall", "garbage", "huge", "bad-sign", "http500").
bool ParseFault(const std::string& text, Fault& out);

struct ServerOptions {
  int port = 0;                              // 0: any free port
  std::filesystem::path dataDir;             // accounts.json and requests.jsonl
  std::filesystem::path zendraConfig;        // the game's Configs/Zendra.json (gameID, serverID, apiKey)
  std::filesystem::path document;            // the game configuration document served
  std::filesystem::path adList;              // the ad list answered to local.adlist.php
  Fault fault = Fault::None;
  double stallSeconds = 10;
  int timestampWindowSeconds = 600;          // a signed request older or newer than this is refused
};

class DevServer {
 public:
  explicit DevServer(ServerOptions options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Binds 127.0.0.1 and starts serving on a thread; false (with a message on stderr) on failure.
  bool Start();
  /// Stops serving; stalled answers are released at once.
  void Stop();
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// The base URL the game's Configs/Zendra gets ("<base>/zendra").
  std::string zendraUrl() const { return baseUrl() + "/zendra"; }
  /// The configuration URL format text the game's Configs/AppConfig gets.
  std::string configUrl() const { return baseUrl() + "/config/game_config.json?v={0}&t={1}"; }
  const std::filesystem::path& requestLogFile() const;
  const std::filesystem::path& accountsFile() const { return accountsFile_; }

 private:
  void Route();
  bool ApplyFault(httplib::Response& res);
  void Answer(const httplib::Request& req, httplib::Response& res, int status, std::string body,
              const std::string& verdict);
  bool CheckTimestamp(const httplib::Request& req) const;
  void Stall();

  ServerOptions options_;
  std::filesystem::path accountsFile_;
  nlohmann::json zendra_;      // the game's back-end settings
  std::string apiKey_;
  std::string document_;       // configuration document text
  nlohmann::json adList_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<AccountStore> accounts_;
  std::unique_ptr<RequestLog> log_;
  std::thread thread_;
  int refusingSocket_ = -1;
  int port_ = 0;
  std::mutex stallMutex_;
  std::condition_variable stallWake_;
  bool stopping_ = false;
};

/// True for "http://127.0.0.1", "http://localhost" and "http://[::1]", each with an optional
/// port: the origins of a page served on this machine, whose requests get a CORS allowance.
bool IsLoopbackOrigin(std::string_view origin);

/// Writes <dir>/Configs/Zendra.json and <dir>/Configs/AppConfig.json: the game's own assets with
/// their URLs pointed at server (files owner-only, they hold the signing key).
bool WriteGameOverlay(const std::filesystem::path& dir, const std::filesystem::path& baseZendra,
                      const std::filesystem::path& baseAppConfig, const DevServer& server);

}  // namespace devserver

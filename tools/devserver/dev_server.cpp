/*
 * Answers the game's registration, login, ad and configuration requests over loopback HTTP, with
 * faults that can be switched on for tests. Start loads the settings, binds the port and listens
 * on a separate thread, while Route ties each path to a handler. The handlers finish through
 * Answer, which applies a stall or a replacement body and appends the log line. They run
 * concurrently and share the settings, so Start must have filled these before listening begins.
 * Stop wakes stalled answers first, then ends the server and joins its thread.
 */
#include "dev_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "account_store.h"
#include "platform/net/md5.h"
#include "platform/storage/data_files.h"
#include "request_log.h"

namespace devserver {
namespace {

// 10 << 20 is 10,485,760 bytes.
constexpr std::size_t kHugeBody = 10u << 20;

// Gives nothing both when the file yields no text and when the text is not valid JSON. A valid
// result may still be an array or a plain value, so callers check for an object themselves.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  auto text = eng::ReadFile(file);
  if (!text) return std::nullopt;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// The query as it came, in order, decoded; the password's value left out.
nlohmann::json OrderedQuery(const httplib::Request& req) {
  nlohmann::json out = nlohmann::json::array();
  const auto q = req.target.find('?');
  if (q == std::string::npos) return out;
  const std::string query = req.target.substr(q + 1);
  std::size_t start = 0;
  // With "a=1&b" the pairs start at 0 and 4, and the next start, 6, is past the size of 5 and ends
  // the loop. An empty last pair still gets one round, but empty pairs are not recorded.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const auto eq = pair.find('=');
    // Without '=' the whole pair is the key and the value is empty. The key is decoded before the
    // comparison below, so a percent-encoded "password" is hidden too. The false argument keeps
    // '+' as a plus sign.
    const std::string key = httplib::detail::decode_url(pair.substr(0, eq), false);
    std::string value = eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), false);
    if (key == "password") value = "(hidden)";
    if (!pair.empty()) out.push_back(nlohmann::json::array({key, value}));
    start = end + 1;
  }
  return out;
}

std::string Param(const httplib::Request& req, const char* key) {
  return req.has_param(key) ? req.get_param_value(key) : std::string();
}

// "/zendra/local.login.php" gives "local.login.php". Without a slash, rfind's npos plus 1 wraps to
// 0 and the whole path is returned.
std::string Script(const httplib::Request& req) { return req.path.substr(req.path.rfind('/') + 1); }

}  // namespace

// An unknown name returns false and leaves out as it was.
bool ParseFault(const std::string& text, Fault& out) {
  static const std::pair<const char*, Fault> kNames[] = {
      {"none", Fault::None},       {"refuse", Fault::Refuse},      {"stall", Fault::Stall},
      {"garbage", Fault::Garbage}, {"huge", Fault::Huge},          {"bad-sign", Fault::BadSign},
      {"http500", Fault::Http500}};
  for (const auto& [name, f] : kNames)
    if (text == name) {
      out = f;
      return true;
    }
  return false;
}

DevServer::DevServer(ServerOptions options) : options_(std::move(options)) {}

// Stop has to run before the members go: destroying a thread that is still joinable terminates the
// program.
DevServer::~DevServer() { Stop(); }

// Valid only once Start has created the log; before that log_ is null.
const std::filesystem::path& DevServer::requestLogFile() const { return log_->file(); }

bool DevServer::Start() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  ::chmod(options_.dataDir.c_str(), 0700);
  accountsFile_ = options_.dataDir / "accounts.json";
  accounts_ = std::make_unique<AccountStore>(accountsFile_);
  // Stopping here keeps the damaged file as it is; a later registration would otherwise replace it
  // with a nearly empty list.
  if (!accounts_->loaded()) {
    std::fprintf(stderr, "devserver: %s is damaged; not starting over it\n", accountsFile_.c_str());
    return false;
  }
  log_ = std::make_unique<RequestLog>(options_.dataDir / "requests.jsonl");
  auto zendra = ReadJsonFile(options_.zendraConfig);
  // Indexing a missing "apiKey" inserts a null, which then fails the string test, so absent and
  // wrongly typed keys are refused alike.
  if (!zendra || !zendra->is_object() || !(*zendra)["apiKey"].is_string()) {
    std::fprintf(stderr, "devserver: cannot read the back-end settings (apiKey) from %s\n", options_.zendraConfig.c_str());
    return false;
  }
  zendra_ = *zendra;
  apiKey_ = zendra_["apiKey"].get<std::string>();
  auto document = eng::ReadFile(options_.document);
  if (!document) {
    std::fprintf(stderr, "devserver: cannot read the configuration document %s\n", options_.document.c_str());
    return false;
  }
  document_ = *document;
  // The ad list is optional, unlike the files above: a missing, invalid or non-object one becomes
  // an empty object and the server still starts.
  adList_ = ReadJsonFile(options_.adList).value_or(nlohmann::json::object());
  if (!adList_.is_object()) adList_ = nlohmann::json::object();
  // The ad applications' keys come from the document's ad sections, as the game gets them.
  auto doc = nlohmann::json::parse(document_, nullptr, false);
  // Only entries with both an id and a key count. They are merged over the ad list's own "apps",
  // so for an id present in both the document's key wins.
  if (doc.is_object() && doc.contains("configs") && doc["configs"].is_array())
    for (const auto& c : doc["configs"])
      if (c.is_object() && c.contains("adConfigs") && c["adConfigs"].is_array())
        for (const auto& a : c["adConfigs"])
          if (a.is_object() && a.value("appID", "") != "" && a.value("appKey", "") != "")
            adList_["apps"][a.value("appID", "")] = a.value("appKey", "");

  if (options_.fault == Fault::Refuse) {
    // Holding the port without listening on it: the kernel refuses every connection.
    refusingSocket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(std::uint16_t(options_.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // With port 0 the kernel picks a port during bind; getsockname reads back which one, so that
    // the URLs can name it.
    if (refusingSocket_ < 0 || ::bind(refusingSocket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(refusingSocket_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      std::perror("devserver: bind");
      return false;
    }
    port_ = ntohs(addr.sin_port);
    return true;
  }

  server_ = std::make_unique<httplib::Server>();
  // Address reuse only: httplib's default also sets SO_REUSEPORT, which would let a second
  // server share the port (and split the requests) instead of being told it is taken.
  server_->set_socket_options([](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  Route();
  // A requested port is used or the start fails; port 0 takes whichever is free. Either kind of
  // failure leaves port_ at -1, which the next test catches.
  port_ = options_.port ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                        : server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    std::fprintf(stderr, "devserver: cannot bind 127.0.0.1:%d (is another server on it?)\n", options_.port);
    return false;
  }
  // The port is bound before the thread starts, so a taken port is reported by Start itself, and
  // port_ is known before the first request.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Waits at most 500 x 2 ms, about one second, for the listening thread to come up.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return server_->is_running();
}

// Can be called twice, as happens when the destructor follows an explicit call: the thread is
// joined only while joinable and the socket is reset to -1 after closing.
void DevServer::Stop() {
  {
    // The flag changes under the mutex so that a handler between testing it and going to sleep
    // cannot miss the wake-up. Stalled handlers must be released before the join, because the
    // server waits for its running handlers.
    std::lock_guard lock(stallMutex_);
    stopping_ = true;
  }
  stallWake_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  if (refusingSocket_ >= 0) ::close(refusingSocket_);
  refusingSocket_ = -1;
}

void DevServer::Stall() {
  std::unique_lock lock(stallMutex_);
  // The predicate guards against spurious wake-ups, and once stopping_ is set later calls return
  // without waiting.
  stallWake_.wait_for(lock, std::chrono::duration<double>(options_.stallSeconds), [this] { return stopping_; });
}

// The fault's answer, when the fault replaces the real one.
bool DevServer::ApplyFault(httplib::Response& res) {
  switch (options_.fault) {
    case Fault::Garbage: {
      std::mt19937 rng(std::random_device{}());
      std::string body(4096, '\0');
      for (auto& c : body) c = char(rng() & 0xFF);
      res.set_content(body, "application/octet-stream");
      return true;
    }
    case Fault::Huge:
      res.set_content(std::string(kHugeBody, 'x'), "text/plain");
      return true;
    case Fault::Http500:
      res.status = 500;
      res.set_content("error:internal", "text/plain");
      return true;
    // Stall and BadSign keep the real answer path: Answer does the waiting and the handlers do the
    // refusing. Refuse never gets this far, as no HTTP server is created for it.
    default:
      return false;
  }
}

// Runs after the handler has done its work, so a registration whose answer is replaced by a fault
// has still created its account. The log line is written after any stall and carries the verdict
// "fault" when the body was replaced.
void DevServer::Answer(const httplib::Request& req, httplib::Response& res, int status, std::string body,
                       const std::string& verdict) {
  if (options_.fault == Fault::Stall) Stall();
  std::string logged = verdict;
  if (!ApplyFault(res)) {
    res.status = status;
    res.set_content(std::move(body), "text/plain");
  } else {
    logged = "fault";
  }
  log_->Append({{"path", req.path}, {"script", Script(req)}, {"query", OrderedQuery(req)}, {"status", res.status},
                {"verdict", logged}});
}

bool DevServer::CheckTimestamp(const httplib::Request& req) const {
  const std::string t = Param(req, "timestamp");
  // Digits only, and at most 12 of them, keeps stoll from throwing on bad text or overflow.
  if (t.empty() || t.size() > 12 || t.find_first_not_of("0123456789") != std::string::npos) return false;
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  // The window reaches both ways and includes its ends: with 600 seconds and a clock at 10000,
  // stamps from 9400 to 10600 pass.
  return std::llabs(std::stoll(t) - now) <= options_.timestampWindowSeconds;
}

void DevServer::Route() {
  auto& s = *server_;
  // The ids become text to be compared with query values as they arrive. The handlers capture them
  // by value because they outlive this call.
  const std::string gameid = std::to_string(zendra_.value("gameID", 0));
  const std::string serverid = std::to_string(zendra_.value("serverID", 0));
  const bool badSign = options_.fault == Fault::BadSign;

  s.Get("/zendra/client.starts.php", [this](const httplib::Request& req, httplib::Response& res) {
    Answer(req, res, 200, "ok", "ok");
  });

  s.Get("/zendra/client.quickreg.php", [this, badSign](const httplib::Request& req, httplib::Response& res) {
    // Refused before Create, so this fault adds no account.
    if (badSign) return Answer(req, res, 403, "error:sign", "error:sign");
    auto created = accounts_->Create();
    // ok:<session token>:<user id>:<user name>:<password>
    Answer(req, res, 200,
           "ok:" + RandomHex(8) + ":" + std::to_string(created.account.id) + ":" + created.account.name + ":" +
               created.password,
           "registered");
  });

  s.Get("/zendra/local.login.php", [this, gameid, serverid, badSign](const httplib::Request& req, httplib::Response& res) {
    const std::string name = Param(req, "username"), password = Param(req, "password");
    // The order of the joined values is part of the protocol: the client must hash the same
    // sequence, ending with the key. A missing parameter counts as empty text.
    const std::string expected = eng::Md5Hex(Param(req, "timestamp") + name + Param(req, "ip") + Param(req, "gameid") +
                                             Param(req, "serverid") + password + Param(req, "logintype") + apiKey_);
    // The checks run from signature to timestamp to game to account, and the first that fails
    // names the error. The costly password derivation is thus reached only by correctly signed,
    // recent requests.
    if (badSign || Param(req, "sign") != expected) return Answer(req, res, 403, "error:sign", "error:sign");
    if (!CheckTimestamp(req)) return Answer(req, res, 403, "error:timestamp", "error:timestamp");
    if (Param(req, "gameid") != gameid || Param(req, "serverid") != serverid)
      return Answer(req, res, 403, "error:game", "error:game");
    auto account = accounts_->Check(name, password);
    if (!account) return Answer(req, res, 403, "error:account", "error:account");
    Answer(req, res, 200, "ok:" + std::to_string(account->id) + ":" + account->name, "login");
  });

  s.Get("/zendra/local.adlist.php", [this, badSign](const httplib::Request& req, httplib::Response& res) {
    const std::string appId = Param(req, "gameid");
    // Here "gameid" carries an ad application's id, which selects that application's own key. The
    // contains tests also keep operator[] from inserting missing entries into an object shared by
    // concurrent handlers.
    const std::string appKey = adList_.contains("apps") && adList_["apps"].contains(appId) && adList_["apps"][appId].is_string()
                                   ? adList_["apps"][appId].get<std::string>()
                                   : std::string();
    const std::string expected = eng::Md5Hex(Param(req, "timestamp") + appId + appKey);
    // An unknown application has an empty key and is refused outright; otherwise a hash of just
    // the timestamp and id would match.
    if (badSign || appKey.empty() || Param(req, "sign") != expected)
      return Answer(req, res, 403, "error:sign", "error:sign");
    if (!CheckTimestamp(req)) return Answer(req, res, 403, "error:timestamp", "error:timestamp");
    Answer(req, res, 200, adList_.value("list", nlohmann::json::object()).dump(), "adlist");
  });

  s.Get("/zendra/local.adshow.php", [this, gameid, badSign](const httplib::Request& req, httplib::Response& res) {
    // Signed with the game's key, unlike the ad list, which uses the application's.
    const std::string expected = eng::Md5Hex(Param(req, "timestamp") + Param(req, "gameid") + apiKey_);
    if (badSign || Param(req, "sign") != expected || Param(req, "gameid") != gameid)
      return Answer(req, res, 403, "error:sign", "error:sign");
    if (!CheckTimestamp(req)) return Answer(req, res, 403, "error:timestamp", "error:timestamp");
    Answer(req, res, 200, "ok", "adshow");
  });

  s.Get("/config/game_config.json", [this, badSign](const httplib::Request& req, httplib::Response& res) {
    if (badSign) return Answer(req, res, 403, "error:sign", "error:sign");
    Answer(req, res, 200, document_, "config");
    res.set_header("Content-Type", "application/json");
  });

  s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    // The handler also sees the 403 and 500 answers, which Answer has already logged; testing for
    // 404 avoids a second line for them.
    if (res.status == 404) log_->Append({{"path", req.path}, {"status", 404}, {"verdict", "unknown"}});
  });

  // The browser build of the game is a page served from another loopback port: its GETs need
  // the page's origin allowed. Only loopback origins are, and no credentials.
  s.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (IsLoopbackOrigin(origin)) {
      // The caller's own origin is echoed because its port varies, and Vary tells caches that the
      // answer depends on it.
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Vary", "Origin");
    }
  });
}

bool IsLoopbackOrigin(std::string_view origin) {
  for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (origin.substr(0, host.size()) != host) continue;
    const std::string_view rest = origin.substr(host.size());
    if (rest.empty()) return true;
    return rest.size() >= 2 && rest.size() <= 6 && rest[0] == ':' &&
           rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
  }
  return false;
}

// Call it after a successful Start, since the URLs contain the port actually bound. The base files
// are only read; the changed copies go under dir.
bool WriteGameOverlay(const std::filesystem::path& dir, const std::filesystem::path& baseZendra,
                      const std::filesystem::path& baseAppConfig, const DevServer& server) {
  auto zendra = ReadJsonFile(baseZendra);
  auto app = ReadJsonFile(baseAppConfig);
  if (!zendra || !zendra->is_object() || !app || !app->is_object()) {
    std::fprintf(stderr, "devserver: cannot read %s or %s for the overlay\n", baseZendra.c_str(), baseAppConfig.c_str());
    return false;
  }
  (*zendra)["zendraURL"] = server.zendraUrl();
  if (app->contains("localizedConfigs") && (*app)["localizedConfigs"].is_array())
    for (auto& entry : (*app)["localizedConfigs"])
      if (entry.is_object()) entry["configURL"] = server.configUrl();
  const auto configs = dir / "Configs";
  std::error_code ec;
  std::filesystem::create_directories(configs, ec);
  ::chmod(dir.c_str(), 0700);
  // The second file is written only if the first succeeded.
  bool ok = eng::WriteFileAtomic(configs / "Zendra.json", zendra->dump(2)) &&
            eng::WriteFileAtomic(configs / "AppConfig.json", app->dump(2));
  ::chmod((configs / "Zendra.json").c_str(), 0600);
  return ok;
}

}  // namespace devserver

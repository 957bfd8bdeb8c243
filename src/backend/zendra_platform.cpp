/*
 * Talks to the back-end through GET requests whose answers come back to handlers.
 * ReportClientStart reports the start and goes on to QuickReg, which logs in with the stored
 * account or registers one first. A good registration answer is stored whole as the account
 * record, which LocalLogin and ReportAdShow read back from the settings. Every request here passes
 * through Send, which logs it, wraps its handler and starts the coroutine that waits for the
 * answer.
 */
#include "backend/zendra_platform.h"

#include "backend/account_record.h"
#include "backend/device_info.h"
#include "backend/query_url.h"
#include "backend/zendra_config.h"
#include "config/log_text.h"
#include "economy/stored_keys.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/net/pending_get.h"
#include "platform/storage/settings.h"

namespace cub {
namespace {

constexpr const char* kIp = "127.0.0.1";
constexpr const char* kLoginType = "1";
// The back-end's answers are short texts; anything larger is not an answer of this protocol.
constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

// Whole seconds, cut and not rounded: 5999 ms gives "5".
std::string UnixSeconds() { return std::to_string(GameUtils::CurrentTimeMillis() / 1000); }

// Callers join the parts without separators, so their order is part of what is signed.
std::string Sign(const std::string& concatenated) { return GameUtils::MD5Encrypt(concatenated).value_or(""); }

// The request sequence: one GET, then the handler with the answer text. A transfer that broke
// off hands over "" rather than a cut-off text, which could otherwise pass for a whole answer;
// HTTP status codes are not inspected, as the protocol has it.
eng::Co RequestSequence(std::string url, ZendraPlatform::Handler handler) {
  // The url and the handler are parameters by value, so they live in the coroutine while the
  // request is under way and the caller has returned.
  eng::HttpRequest request;
  request.url = std::move(url);
  request.maxBodyBytes = kMaxAnswerBytes;
  auto get = eng::StartPendingGet(request);
  auto done = eng::Until([get] { return get->done; });
  co_await done;
  if (get->result.TransferFailed()) eng::Log::Debug("back-end request failed: {}", get->result.error);
  const std::string answer = get->result.TransferFailed() ? std::string() : get->result.body;
  // The handler runs after a failed transfer too; a registration that broke off thus arrives as ""
  // and is refused by IsRegistration.
  if (handler) handler(answer);
}

}  // namespace

// The timestamp must stay the first entry, since LocalLogin takes it with front().
OrderedStringMap ZendraPlatform::GetBaseParameters() {
  const ZendraConfig& config = ZendraConfig::Instance();
  const DeviceInfo& device = DeviceInfo::Instance();
  return {
      {"timestamp", UnixSeconds()},
      {"ip", kIp},
      {"gameid", std::to_string(config.gameID)},
      {"f", config.f},
      {"device", device.device},
      {"Devicetype", device.deviceType},
      {"deviceversion", device.deviceVersion},
      {"deviceudid", device.deviceUDID},
      {"devicemac", ""},
      {"deviceidfa", device.deviceIdfa},
      {"appversion", eng::Device::ApplicationVersion()},
  };
}

void ZendraPlatform::ReportClientStart() {
  // No handler is given, so this answer is only logged, and QuickReg starts without waiting for
  // it.
  DoRequest("client.starts.php", GetBaseParameters(), nullptr);
  QuickReg();
}

void ZendraPlatform::QuickReg() {
  if (keys::zendraUserData.Has()) {
    LocalLogin();
    return;
  }
  // The answer carries the new account's password: it is not logged.
  Send("client.quickreg.php", GetBaseParameters(), [this](const std::string& a) { OnQuickRegAnswer(a); },
       RequestOptions{.logAnswer = false});
}

void ZendraPlatform::OnQuickRegAnswer(const std::string& answer) {
  if (!AccountRecord::IsRegistration(answer)) {
    eng::Log::Debug("quick registration refused; it is tried again at the next start");
    return;
  }
  // This must come before LocalLogin, which takes no argument and reads the account from this key.
  keys::zendraUserData.Set(answer);
  eng::Settings::Save();  // an account registered but lost would be a new player at the next start
  LocalLogin();
}

void ZendraPlatform::LocalLogin() {
  auto record = AccountRecord::Parse(keys::zendraUserData.Get());
  if (!record) {
    // A record without user name and password cannot log in; registering again gives a new
    // whole one (stored over this one), and the start-up goes on either way.
    eng::Log::Warning("stored account record is incomplete; registering again");
    Send("client.quickreg.php", GetBaseParameters(), [this](const std::string& a) { OnQuickRegAnswer(a); },
         RequestOptions{.logAnswer = false});
    return;
  }
  const ZendraConfig& config = ZendraConfig::Instance();
  OrderedStringMap p = GetBaseParameters();
  // The time is taken from the list and not from the clock again: if the second changed between
  // two readings, the signed time would differ from the one sent.
  const std::string timestamp = p.front().second;
  const std::string gameid = std::to_string(config.gameID);
  const std::string serverid = std::to_string(config.serverID);
  p.emplace_back("username", record->userName);
  p.emplace_back("serverid", serverid);
  p.emplace_back("password", record->password.reveal());
  p.emplace_back("logintype", kLoginType);
  // The signed text has its own order, which is not that of the parameters, and ends with the key,
  // which is not added to the list. Changing a value sent above means changing it here as well.
  p.emplace_back("sign", Sign(timestamp + record->userName + kIp + gameid + serverid + record->password.reveal() +
                              kLoginType + config.apiKey.reveal()));
  // The password goes out with the request, but its value is left blank in the logged address.
  Send("local.login.php", p, [](const std::string& a) { eng::Log::Debug("login response:{}", LoggableText(a)); },
       RequestOptions{.hiddenKeys = {"password"}});
}

// The signature uses the game id and key handed in by the caller, not those of ZendraConfig. After
// a failed transfer the handler gets an empty text.
void ZendraPlatform::GetAdList(Handler handler, const std::string& gameID, const std::string& gameKey) {
  const std::string timestamp = UnixSeconds();
  OrderedStringMap p{{"timestamp", timestamp}, {"gameid", gameID}, {"sign", Sign(timestamp + gameID + gameKey)}};
  DoRequest("local.adlist.php", p, std::move(handler));
}

void ZendraPlatform::ReportAdShow(const std::string& position, const std::string& source, const std::string& type,
                                  const std::string& adID) {
  const ZendraConfig& config = ZendraConfig::Instance();
  const std::string timestamp = UnixSeconds();
  const std::string gameid = std::to_string(config.gameID);
  // Without a readable account record the user id is sent as "0", so an ad shown before any
  // registration is still reported.
  auto record = AccountRecord::Parse(keys::zendraUserData.Get());
  OrderedStringMap p{{"timestamp", timestamp},
                     {"gameid", gameid},
                     {"userid", record ? record->userId : "0"},
                     {"loc", position},
                     {"source", source},
                     {"type", type},
                     {"adid", adID},
                     {"appver", eng::Device::ApplicationVersion()},
                     {"ip", kIp},
                     {"sign", Sign(timestamp + gameid + config.apiKey.reveal())}};
  DoRequest("local.adshow.php", p, nullptr);
}

void ZendraPlatform::DoRequest(const std::string& api, const OrderedStringMap& parameters, Handler handler) {
  Send(api, parameters, std::move(handler), RequestOptions{});
}

void ZendraPlatform::Send(const std::string& api, const OrderedStringMap& parameters, Handler handler,
                          RequestOptions options) {
  const std::string& base = ZendraConfig::Instance().zendraURL;
  eng::Log::Debug("request url:{}", BuildLoggedQueryUrl(base, api, parameters, options.hiddenKeys));
  // The wrapper owns the caller's handler, because the answer comes after Send has returned. It is
  // passed on even when that handler is empty, so the answers to plain reports are still logged.
  Handler wrapped = [handler = std::move(handler), logAnswer = options.logAnswer](const std::string& answer) {
    if (logAnswer) eng::Log::Debug("response:{}", LoggableText(answer));
    if (handler) handler(answer);
  };
  StartSequence(RequestSequence(BuildQueryUrl(base, api, parameters), std::move(wrapped)));
}

}  // namespace cub

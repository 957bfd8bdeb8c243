#pragma once
// ZendraPlatform: the client of the publisher's back-end. At start-up it reports the start and
// then registers once per installation (quick registration, whose answer is the stored account
// record) or logs in with the stored record; it also fetches the own ad service's list and can
// report an ad show. Every request is an HTTP GET run as a timed sequence on this component;
// answers come back on the main thread. Nothing waits for an answer, nothing is retried.
//
// Secrets: the account password is sent only in the login request and the signing key never;
// neither reaches a log line (the login's logged URL leaves the password out, the registration
// answer is not logged).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_utils.h"
#include "config/singleton_component.h"

namespace cub {

class ZendraPlatform : public SingletonComponent<ZendraPlatform> {
 public:
  static constexpr std::string_view kSingletonName = "ZendraPlatform";
  using Handler = std::function<void(const std::string& answer)>;

  /// Sends "client.starts.php", then QuickReg() at once without waiting for the answer.
  void ReportClientStart();
  /// Sends "client.quickreg.php" when no account record is stored, else LocalLogin().
  void QuickReg();
  /// Sends "local.login.php" with the stored record's user name and password.
  void LocalLogin();
  /// Sends "local.adlist.php" for an ad application; the answer text goes to handler.
  void GetAdList(Handler handler, const std::string& gameID, const std::string& gameKey);
  /// Sends "local.adshow.php" (part of the protocol; the game does not send it).
  void ReportAdShow(const std::string& position, const std::string& source, const std::string& type,
                    const std::string& adID);
  /// The common parameters, in protocol order.
  static OrderedStringMap GetBaseParameters();
  /// Builds the URL for script and runs the request sequence; handler gets the answer text.
  void DoRequest(const std::string& api, const OrderedStringMap& parameters, Handler handler);

 private:
  struct RequestOptions {
    std::vector<std::string> hiddenKeys;  // values left out of the logged URL
    bool logAnswer = true;
  };
  void Send(const std::string& api, const OrderedStringMap& parameters, Handler handler, RequestOptions options);
  void OnQuickRegAnswer(const std::string& answer);
};

}  // namespace cub

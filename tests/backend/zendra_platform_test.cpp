// The back-end client against a scripted server: what it sends, in which order, with which
// signatures, and what it keeps of the answers.
#include <gtest/gtest.h>

#include <map>

#include "backend/account_record.h"
#include "backend/query_url.h"
#include "backend/zendra_ad_config.h"
#include "backend/zendra_config.h"
#include "backend/zendra_platform.h"
#include "config/services_fixture.h"
#include "economy/stored_keys.h"
#include "platform/net/md5.h"

namespace {

// These tests run the ZendraPlatform singleton inside the fixture's headless world, with kZendra
// written as its configuration asset and a fake HTTP backend giving the answers. A call such as
// ReportClientStart sends its first requests at once, and Frames then lets the answers arrive and
// trigger the next request. The backend records each URL, and Parse turns it back into a script
// name and decoded parameters to compare. The stored account record, cub::keys::zendraUserData,
// decides whether a start registers first or logs in directly, so tests set or delete it before
// the call. The last two tests check the answer parsers alone and need no world.
constexpr const char* kZendra =
    R"({"gameID": 77, "f": "android", "zendraURL": "http://backend.test/api", "serverID": 3, "apiKey": "k3y-s3cret"})";
// A complete registration answer, split at colons: the third element is the user id 42, the fourth
// the name and the fifth the password. The password holds a space, an & and an = on purpose, so
// that an unencoded value would break the query and fail the login test.
constexpr const char* kRecord = "ok:tok:42:guest42:pa ss&w=rd";

// The script name and the decoded parameters of a URL the client sent, in order.
struct Sent {
  std::string script;
  std::vector<std::pair<std::string, std::string>> params;
  // A missing key gives "<absent>", which keeps it apart from a key sent with an empty value, as
  // devicemac is. With a repeated key the first value wins.
  std::string Get(const std::string& key) const {
    for (auto& [k, v] : params)
      if (k == key) return v;
    return "<absent>";
  }
  // Keeps the order of the URL and any repeated keys, because the tests compare the parameter
  // order too.
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : params) out.push_back(k);
    return out;
  }
};

// Undoes percent encoding: "%20" is read as hexadecimal 20, which is 32, a space. A '%' with fewer
// than two characters after it is copied as it stands. A '+' also stays a '+', so a client that
// sent spaces that way would fail the password check.
std::string Decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out.push_back(char(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
      // Skips the two hex digits; the loop's own ++i steps over the '%'.
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

Sent Parse(const std::string& url) {
  Sent s;
  const auto q = url.find('?');
  // The search for the slash runs backwards from the '?', so a slash inside a parameter value is
  // not mistaken for the end of the path.
  s.script = url.substr(url.rfind('/', q) + 1, q - url.rfind('/', q) - 1);
  std::string query = url.substr(q + 1);
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const auto eq = pair.find('=');
    // Decoding comes after the split at & and =. Decoded first, the password "pa ss&w=rd" would
    // fall apart into two parameters.
    s.params.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return s;
}

class ZendraPlatformTest : public test::ServicesFixture {
 protected:
  // The base class must go first: it resets the assets and chooses dir_, and WriteAsset needs both
  // done before it lays the overlay folder over them.
  void SetUp() override {
    ServicesFixture::SetUp();
    WriteAsset("Configs/Zendra", kZendra);
  }
  // Answers by script name; a script without an answer gets "ok".
  test::FakeHttpBackend& Serve(std::map<std::string, std::string> answers) {
    // The answers live in the fixture because the responder below is called during later frames,
    // long after Serve has returned. A second call replaces the answers and the backend, so its
    // URL list starts empty.
    answers_ = std::move(answers);
    return UseFakeHttp([this](const std::string& url) {
      auto it = answers_.find(Parse(url).script);
      return std::optional(test::FakeHttpBackend::Ok(it == answers_.end() ? "ok" : it->second));
    });
  }
  std::vector<std::string> Scripts(const test::FakeHttpBackend& http) {
    std::vector<std::string> out;
    for (auto& u : http.urls) out.push_back(Parse(u).script);
    return out;
  }
  std::map<std::string, std::string> answers_;
};

TEST_F(ZendraPlatformTest, FirstStartRegistersThenLogsInWithTheAnswersNameAndPassword) {
  auto& http = Serve({{"client.quickreg.php", kRecord}, {"local.login.php", "ok:42:guest42"}});
  eng::LogCapture log;
  cub::ZendraPlatform::Instance()->ReportClientStart();
  // Checked before any frame has run, so both requests must come from the call itself.
  EXPECT_EQ(Scripts(http), (std::vector<std::string>{"client.starts.php", "client.quickreg.php"}))
      << "both in the same frame, nothing waits for the start report";
  Frames(3);
  ASSERT_EQ(Scripts(http), (std::vector<std::string>{"client.starts.php", "client.quickreg.php", "local.login.php"}));
  EXPECT_EQ(cub::keys::zendraUserData.Get(), kRecord);

  const Sent start = Parse(http.urls[0]);
  EXPECT_EQ(start.Keys(), (std::vector<std::string>{"timestamp", "ip", "gameid", "f", "device", "Devicetype",
                                                    "deviceversion", "deviceudid", "devicemac", "deviceidfa",
                                                    "appversion"}));
  EXPECT_EQ(start.Get("ip"), "127.0.0.1");
  EXPECT_EQ(start.Get("gameid"), "77");
  EXPECT_EQ(start.Get("devicemac"), "");
  EXPECT_EQ(start.Get("device"), "android");
  EXPECT_EQ(start.Get("Devicetype"), eng::Device::DeviceModel());
  // Looks at the raw URL, since Decode gives the same model name whether or not the space was
  // encoded.
  EXPECT_NE(http.urls[0].find("Devicetype=Desktop%20"), std::string::npos) << "the model's space goes out encoded";

  const Sent login = Parse(http.urls[2]);
  // The login repeats all parameters of the start report in the same order and appends its own
  // five.
  std::vector<std::string> keys = start.Keys();
  for (const char* k : {"username", "serverid", "password", "logintype", "sign"}) keys.push_back(k);
  EXPECT_EQ(login.Keys(), keys);
  EXPECT_EQ(login.Get("username"), "guest42");
  EXPECT_EQ(login.Get("password"), "pa ss&w=rd") << "an & or = in a value cannot split the query";
  EXPECT_EQ(login.Get("serverid"), "3");
  EXPECT_EQ(login.Get("logintype"), "1");
  // The signature is over the plain texts, as sent: timestamp, name, "127.0.0.1", game, server,
  // password, "1", key.
  EXPECT_EQ(login.Get("sign"), eng::Md5Hex(login.Get("timestamp") + "guest42" + "127.0.0.1" + "77" + "3" +
                                           "pa ss&w=rd" + "1" + "k3y-s3cret"));
  EXPECT_TRUE(log.Contains("login response:ok:42:guest42"));
  EXPECT_EQ(http.urls[2].find("k3y-s3cret"), std::string::npos) << "the key itself is never sent";
  // The password is searched for both plain and encoded, because a logged URL would carry the
  // encoded form.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("pa ss"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("pa%20ss"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("k3y-s3cret"), std::string::npos) << line.text;
  }
  EXPECT_TRUE(log.Contains("&password=&logintype=1&sign=")) << "the logged login URL leaves the password out";
}

TEST_F(ZendraPlatformTest, ALaterStartLogsInDirectly) {
  // A complete record stored before the start is what makes the client skip client.quickreg.php.
  cub::keys::zendraUserData.Set(kRecord);
  auto& http = Serve({});
  cub::ZendraPlatform::Instance()->ReportClientStart();
  Frames(3);
  EXPECT_EQ(Scripts(http), (std::vector<std::string>{"client.starts.php", "local.login.php"}));
}

TEST_F(ZendraPlatformTest, ARefusedRegistrationStoresNothingAndSendsNoLogin) {
  // The "ok" has to match exactly: upper case, a leading space, an error text, an HTML page and an
  // empty answer all count as refusals.
  for (const char* answer : {"", "error:busy", "OK:1:2:3:4", " ok:1:2:3:4", "<html>500</html>"}) {
    // Every round has to begin without a record, or the client would log in instead of
    // registering.
    cub::keys::zendraUserData.Delete();
    auto& http = Serve({{"client.quickreg.php", answer}});
    cub::ZendraPlatform::Instance()->ReportClientStart();
    Frames(3);
    EXPECT_EQ(Scripts(http), (std::vector<std::string>{"client.starts.php", "client.quickreg.php"})) << answer;
    EXPECT_FALSE(cub::keys::zendraUserData.Has()) << answer;
  }
}

TEST_F(ZendraPlatformTest, AnIncompleteStoredRecordRegistersAgainAndTheStartGoesOn) {
  // Three elements are too few, as a usable record needs at least five, up to the password. The
  // client therefore treats the player as unregistered, and the new answer overwrites this record.
  cub::keys::zendraUserData.Set("ok:tok:42");
  auto& http = Serve({{"client.quickreg.php", kRecord}});
  cub::ZendraPlatform::Instance()->ReportClientStart();
  Frames(4);
  EXPECT_EQ(Scripts(http), (std::vector<std::string>{"client.starts.php", "client.quickreg.php", "local.login.php"}));
  EXPECT_EQ(cub::keys::zendraUserData.Get(), kRecord);
}

TEST_F(ZendraPlatformTest, AFailedTransferHandsTheHandlerAnEmptyAnswer) {
  UseFakeHttp([](const std::string&) {
    // The body starts with "ok" but the transfer carries an error, so the partial text must not
    // reach the handler.
    auto r = test::FakeHttpBackend::Ok("ok:cut:off");
    r.error = "answer larger than 262144 bytes";
    return std::optional(r);
  });
  // An optional tells a handler that was never called from one called with an empty text.
  std::optional<std::string> got;
  cub::ZendraPlatform::Instance()->GetAdList([&](const std::string& a) { got = a; }, "2001", "app-key");
  Frames(2);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
}

TEST_F(ZendraPlatformTest, AdListAndAdShowSignatures) {
  // The ad report takes its userid, 42, from this record, so it must be stored before the calls.
  cub::keys::zendraUserData.Set(kRecord);
  auto& http = Serve({{"local.adlist.php", R"({"data":[{"ad":"p1","type":3,"source":1}],"status":"ok"})"}});
  std::string list;
  auto* platform = cub::ZendraPlatform::Instance();
  // The list request uses the game id and key passed in here, not the 77 and the key from kZendra,
  // which sign the ad report below.
  platform->GetAdList([&](const std::string& a) { list = a; }, "2001", "app-key");
  platform->ReportAdShow("Revive", "1", "3", "p1");
  Frames(2);
  const Sent adlist = Parse(http.urls[0]);
  EXPECT_EQ(adlist.Keys(), (std::vector<std::string>{"timestamp", "gameid", "sign"}));
  EXPECT_EQ(adlist.Get("sign"), eng::Md5Hex(adlist.Get("timestamp") + "2001" + "app-key"));
  auto parsed = cub::ZendraAdConfig::Parse(list);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->data.size(), 1u);
  EXPECT_EQ(parsed->data[0].ad, "p1");
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(parsed->data[0].source), "admob");

  const Sent show = Parse(http.urls[1]);
  EXPECT_EQ(show.Keys(), (std::vector<std::string>{"timestamp", "gameid", "userid", "loc", "source", "type", "adid",
                                                   "appver", "ip", "sign"}));
  EXPECT_EQ(show.Get("userid"), "42");
  EXPECT_EQ(show.Get("sign"), eng::Md5Hex(show.Get("timestamp") + "77" + "k3y-s3cret"));
}

TEST(ZendraAdConfig, SourceNames) {
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(1), "admob");
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(2), "facebook");
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(3), "unity");
  // Numbers outside 1 to 3 give an empty name, not a default network.
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(4), "");
  EXPECT_EQ(cub::ZendraAdConfig::GetAdName(0), "");
  EXPECT_FALSE(cub::ZendraAdConfig::Parse("garbage"));
}

TEST(AccountRecord, ElementsOfARegistrationAnswer) {
  EXPECT_TRUE(cub::AccountRecord::IsRegistration("ok:a:1:n:p"));
  // Only the first element counts here, and it is compared whole: "ok" alone passes, while "oka"
  // does not. Whether the record is complete is decided by Parse.
  EXPECT_TRUE(cub::AccountRecord::IsRegistration("ok"));
  EXPECT_FALSE(cub::AccountRecord::IsRegistration("oka:1"));
  // Elements after the fifth are ignored, whereas four are refused because the password is
  // missing.
  auto r = cub::AccountRecord::Parse("ok:a:1:name:pw:extra:more");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->userId, "1");
  EXPECT_EQ(r->userName, "name");
  EXPECT_EQ(r->password.reveal(), "pw");
  EXPECT_FALSE(cub::AccountRecord::Parse("ok:a:1:name"));
}

}  // namespace

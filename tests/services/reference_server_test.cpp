// The reference server itself: it refuses what a real back-end would refuse (a wrong signature,
// a wrong password, a stale timestamp) and keeps no password in the clear.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/net/curl_http_backend.h"
#include "platform/net/md5.h"
#include "platform/net/url_encoding.h"
#include "stack_run.h"

namespace {

const std::string kKey = "standin-9f3c2a7e51d84b06a1e4c8d2f7b90e35";  // assets/Configs/Zendra.json

// Drives the transfer by polling on the calling thread, up to 5000 times with a 1 ms sleep between
// polls, so a silent server costs the test about five seconds or a little more. If no result comes
// in that time the body is still empty, and the caller's comparison fails.
std::string Get(const std::string& url) {
  eng::CurlHttpBackend http;
  bool done = false;
  std::string body;
  http.Start({.url = url}, [&](const eng::HttpResult& r) {
    body = r.body;
    done = true;
  });
  for (int i = 0; i < 5000 && !done; ++i) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return body;
}

// A negative offset gives a time in the past: -3600 is one hour ago.
std::string Now(long offset = 0) {
  using namespace std::chrono;
  return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + offset);
}

std::string LoginUrl(test::StackRun& run, const std::string& name, const std::string& password, const std::string& ts,
                     const std::string& key) {
  // The signature covers the raw name and password, which are percent-encoded only in the query.
  // The address, game, server and login type here must match those in the URL below, and the key
  // goes only into the hash.
  const std::string sign = eng::Md5Hex(ts + name + "127.0.0.1" + "1017" + "1" + password + "1" + key);
  return run.server()->zendraUrl() + "/local.login.php?timestamp=" + ts + "&ip=127.0.0.1&gameid=1017&username=" +
         eng::PercentEncode(name) + "&serverid=1&password=" + eng::PercentEncode(password) + "&logintype=1&sign=" + sign;
}

TEST(ReferenceServer, ChecksSignaturesPasswordsAndTimestamps) {
  test::StackRun run("server");
  run.StartServer();
  const std::string answer = Get(run.server()->zendraUrl() + "/client.quickreg.php?timestamp=" + Now());
  ASSERT_EQ(answer.rfind("ok:", 0), 0u) << answer;
  // ok:<token>:<id>:<name>:<password>
  std::vector<std::string> parts;
  // The last field has no colon after it, so e becomes the size and the next s, size + 1, ends the
  // loop. "ok:a:7:b:c" gives five parts.
  for (std::size_t s = 0, e; s <= answer.size(); s = e + 1) {
    e = answer.find(':', s);
    if (e == std::string::npos) e = answer.size();
    parts.push_back(answer.substr(s, e - s));
  }
  // Stops the test before parts[3] and parts[4] are read out of range.
  ASSERT_EQ(parts.size(), 5u);
  const std::string& name = parts[3];
  const std::string& password = parts[4];

  EXPECT_EQ(Get(LoginUrl(run, name, password, Now(), kKey)), "ok:" + parts[2] + ":" + name);
  // This and the next two logins each change one thing in the accepted request, so the error shows
  // which check refused it.
  EXPECT_EQ(Get(LoginUrl(run, name, password, Now(), "another key")), "error:sign");
  EXPECT_EQ(Get(LoginUrl(run, name, password + "x", Now(), kKey)), "error:account");
  EXPECT_EQ(Get(LoginUrl(run, name, password, Now(-3600), kKey)), "error:timestamp");
  EXPECT_EQ(Get(run.server()->zendraUrl() + "/local.adshow.php?timestamp=" + Now() + "&gameid=1017&sign=0"), "error:sign");

  // The accounts file holds a salted hash, no password, and only its owner can read it.
  std::ifstream in(run.server()->accountsFile());
  const std::string accounts{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Finding the name shows the file was really read; on empty text the password check below would
  // pass too.
  EXPECT_NE(accounts.find(name), std::string::npos);
  EXPECT_EQ(accounts.find(password), std::string::npos);
  struct stat st{};
  ASSERT_EQ(::stat(run.server()->accountsFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Its request log shows the login attempts with the password hidden.
  for (const auto& r : run.ServerRequests()) EXPECT_EQ(r.dump().find(password), std::string::npos);
}

}  // namespace

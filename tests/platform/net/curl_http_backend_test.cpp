// libcurl's backend against a loopback server: answers arrive only through Poll, a silent peer
// never holds Poll up, and the failures a player meets (refused, oversized, HTTP errors) come
// back as errors rather than as answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/curl_http_backend.h"
#include "platform/net/self_signed_certificate.h"
#include "platform/net/http.h"

namespace {

// An HTTP server on its own thread whose routes give each kind of answer the tests need. The /held
// route blocks until Release, and mutex_ guards the two flags that its handler shares with the
// test thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello " + req.get_param_value("name"), "text/plain");
    });
    // 3 << 20 is 3145728 bytes, three times the 1 << 20 cap that FailuresComeBackAsErrors sets for
    // this route.
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 << 20, 'x'), "text/plain");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      arrived_ = true;
      // Waiting gives up mutex_, so HeldArrived and Release can take it while the request is held.
      // released_ stays true, so a /held request arriving after Release is answered at once.
      releaseCv_.wait(lock, [this] { return released_; });
      res.set_content("finally", "text/plain");
    });
    // Binding here, before the thread starts, means port_ is known and fixed by the time a test
    // calls Url.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    // A handler still waiting in /held would keep the listening thread from finishing, and join
    // would hang, so the release has to come before stop and join.
    Release();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool HeldArrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    releaseCv_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable releaseCv_;
  bool arrived_ = false, released_ = false;
};

// Polls until done or a generous bound of polls has passed (1 ms apart).
bool PollUntil(eng::HttpBackend& b, const bool& done, int polls = 10000) {
  for (int i = 0; i < polls && !done; ++i) {
    b.Poll();
    // done is a reference to the flag that the callback sets inside Poll, so it is read again here
    // and the round that finishes the request skips the sleep.
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done;
}

// Keeps what a request's callback received. The callback holds a pointer to this object, so an
// Outcome must stay in place until its request has called back or been cancelled.
struct Outcome {
  bool done = false;
  eng::HttpResult result;
  eng::HttpCallback Callback() {
    return [this](const eng::HttpResult& r) {
      result = r;
      done = true;
    };
  }
};

TEST(CurlHttpBackend, DeliversTheAnswerThroughPollOnly) {
  LoopbackServer server;
  eng::CurlHttpBackend backend;
  Outcome out;
  backend.Start({.url = server.Url("/hello?name=cub")}, out.Callback());
  EXPECT_FALSE(out.done) << "Start never calls back inside itself";
  ASSERT_TRUE(PollUntil(backend, out.done));
  EXPECT_FALSE(out.result.Failed());
  EXPECT_EQ(out.result.status, 200);
  EXPECT_EQ(out.result.body, "hello cub");
  EXPECT_EQ(backend.InFlight(), 0u);
}

TEST(CurlHttpBackend, ASilentPeerDoesNotHoldPollUp) {
  LoopbackServer server;
  eng::CurlHttpBackend backend;
  Outcome held, quick;
  backend.Start({.url = server.Url("/held")}, held.Callback());
  // Poll until the server is sitting on the request; each Poll comes back while it does.
  for (int i = 0; i < 10000 && !server.HeldArrived(); ++i) {
    backend.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(server.HeldArrived());
  // Release comes later on this same thread, so a Poll that waited for the held answer would hang
  // the test here instead of returning fifty times.
  for (int i = 0; i < 50; ++i) backend.Poll();
  EXPECT_FALSE(held.done);
  // Other requests go on meanwhile.
  backend.Start({.url = server.Url("/hello?name=x")}, quick.Callback());
  ASSERT_TRUE(PollUntil(backend, quick.done));
  EXPECT_FALSE(held.done);
  server.Release();
  ASSERT_TRUE(PollUntil(backend, held.done));
  EXPECT_EQ(held.result.body, "finally");
}

TEST(CurlHttpBackend, FailuresComeBackAsErrors) {
  LoopbackServer server;
  eng::CurlHttpBackend backend;
  Outcome big, fail, refused, badUrl, fileUrl;
  backend.Start({.url = server.Url("/big"), .maxBodyBytes = 1 << 20}, big.Callback());
  backend.Start({.url = server.Url("/fail")}, fail.Callback());
  backend.Start({.url = "http://127.0.0.1:1/nothing"}, refused.Callback());
  backend.Start({.url = "not a url"}, badUrl.Callback());
  backend.Start({.url = "file:///etc/passwd"}, fileUrl.Callback());
  // The order of these waits does not matter: one Poll drives the whole backend and a done flag
  // stays set, so a request that finished during an earlier wait passes straight through.
  ASSERT_TRUE(PollUntil(backend, big.done));
  ASSERT_TRUE(PollUntil(backend, fail.done));
  ASSERT_TRUE(PollUntil(backend, refused.done));
  ASSERT_TRUE(PollUntil(backend, badUrl.done));
  ASSERT_TRUE(PollUntil(backend, fileUrl.done));

  EXPECT_TRUE(big.result.TransferFailed());
  EXPECT_LE(big.result.body.size(), std::size_t(1 << 20)) << "the cap holds however much is sent";
  EXPECT_NE(big.result.error.find("larger than"), std::string::npos) << big.result.error;

  // A 500 is a completed transfer: Failed is true because of the status, while TransferFailed
  // stays false and the body can still be read.
  EXPECT_FALSE(fail.result.TransferFailed());
  EXPECT_TRUE(fail.result.Failed());
  EXPECT_EQ(fail.result.status, 500);
  EXPECT_EQ(fail.result.body, "broken");

  EXPECT_TRUE(refused.result.TransferFailed());
  // No response ever arrived, so there is no HTTP status to report and it stays 0.
  EXPECT_EQ(refused.result.status, 0);
  EXPECT_TRUE(badUrl.result.TransferFailed());
  EXPECT_TRUE(fileUrl.result.TransferFailed()) << "only http and https are spoken";
  EXPECT_TRUE(fileUrl.result.body.empty());
}

TEST(CurlHttpBackend, HttpsPeersAreVerified) {
  // A TLS server on loopback with a self-signed certificate for 127.0.0.1: the handshake works,
  // but no authority vouches for the certificate, so the request fails and nothing is read.
  test::TlsFiles tls = test::MakeSelfSignedCertificate();
  httplib::SSLServer server(tls.cert.c_str(), tls.key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("leak", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  eng::CurlHttpBackend backend;
  Outcome out;
  backend.Start({.url = "https://127.0.0.1:" + std::to_string(port) + "/secret"}, out.Callback());
  // The result is kept and asserted only after the join. A failed ASSERT returns from the test at
  // once, and destroying a thread that is still joinable ends the whole process.
  const bool done = PollUntil(backend, out.done);
  server.stop();
  t.join();
  ASSERT_TRUE(done);
  EXPECT_TRUE(out.result.TransferFailed());
  // Part of libcurl's message for a peer that failed verification. It tells this failure apart
  // from a refused connection, which would also set TransferFailed.
  EXPECT_NE(out.result.error.find("SSL peer certificate"), std::string::npos) << out.result.error;
  EXPECT_TRUE(out.result.body.empty());
}

TEST(CurlHttpBackend, CallbacksMayStartAndCancelRequests) {
  LoopbackServer server;
  eng::CurlHttpBackend backend;
  Outcome second, cancelled;
  const auto victim = backend.Start({.url = server.Url("/held")}, cancelled.Callback());
  // This callback runs inside Poll, so the backend has its set of requests changed, one removed
  // and one added, while it is still handing out answers.
  backend.Start({.url = server.Url("/hello?name=a")}, [&](const eng::HttpResult&) {
    backend.Cancel(victim);
    backend.Start({.url = server.Url("/hello?name=b")}, second.Callback());
  });
  ASSERT_TRUE(PollUntil(backend, second.done));
  EXPECT_EQ(second.result.body, "hello b");
  // With the hold lifted the server is free to answer the cancelled request, and the extra polls
  // give a stray answer the chance to show up in cancelled.done.
  server.Release();
  for (int i = 0; i < 100; ++i) backend.Poll();
  EXPECT_FALSE(cancelled.done) << "a cancelled request never calls back";
  EXPECT_EQ(backend.InFlight(), 0u);
}

TEST(Http, WithoutABackendTheCallbackGetsAnErrorAtTheNextPoll) {
  eng::Http::Reset();
  Outcome out;
  eng::Http::Get("http://127.0.0.1:1/", out.Callback());
  EXPECT_FALSE(out.done);
  // A single Poll, not PollUntil: the error has to be ready at the first Poll after Get.
  eng::Http::Poll();
  ASSERT_TRUE(out.done);
  EXPECT_TRUE(out.result.TransferFailed());
}

}  // namespace

#pragma once
// An HTTP backend for tests of the code above the network: it records every request and answers
// it at a Poll through a responder (nullopt from the responder holds the request for later).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"

namespace test {

class FakeHttpBackend : public eng::HttpBackend {
 public:
  using Responder = std::function<std::optional<eng::HttpResult>(const std::string& url)>;

  explicit FakeHttpBackend(Responder responder) : responder_(std::move(responder)) {}

  eng::HttpRequestId Start(const eng::HttpRequest& request, eng::HttpCallback done) override {
    urls.push_back(request.url);
    pending_.emplace(next_, Pending{request.url, std::move(done)});
    return next_++;
  }
  void Poll() override {
    std::vector<std::pair<eng::HttpCallback, eng::HttpResult>> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (auto r = responder_(it->second.url)) {
        ready.emplace_back(std::move(it->second.done), std::move(*r));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& [done, r] : ready) done(r);
  }
  void Cancel(eng::HttpRequestId id) override { pending_.erase(id); }
  std::size_t InFlight() const override { return pending_.size(); }

  /// Every URL asked for, in order.
  std::vector<std::string> urls;

  static eng::HttpResult Ok(std::string body) {
    eng::HttpResult r;
    r.status = 200;
    r.body = std::move(body);
    return r;
  }
  static eng::HttpResult Refused() {
    eng::HttpResult r;
    r.error = "Couldn't connect to server";
    return r;
  }

 private:
  struct Pending {
    std::string url;
    eng::HttpCallback done;
  };
  Responder responder_;
  std::map<eng::HttpRequestId, Pending> pending_;
  eng::HttpRequestId next_ = 1;
};

}  // namespace test

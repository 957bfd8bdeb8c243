#include "platform/net/http.h"

#include <utility>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace eng {
namespace {

struct HttpState {
  std::shared_ptr<HttpBackend> backend;
  // Requests refused for want of a backend, answered at the next poll so that callers always
  // get their callback later, never inside Get.
  std::vector<std::pair<HttpRequestId, HttpCallback>> refused;
  HttpRequestId nextRefusedId = 1ull << 62;
};

HttpState& S() {
  static HttpState s;
  return s;
}

const ResetOnNewProcess kReset{"Http", [] { Http::Reset(); }};

}  // namespace

void Http::SetBackend(std::shared_ptr<HttpBackend> backend) { S().backend = std::move(backend); }

HttpBackend* Http::Backend() { return S().backend.get(); }

HttpRequestId Http::Get(const HttpRequest& request, HttpCallback done) {
  if (S().backend) return S().backend->Start(request, std::move(done));
  const HttpRequestId id = S().nextRefusedId++;
  S().refused.emplace_back(id, std::move(done));
  return id;
}

HttpRequestId Http::Get(std::string url, HttpCallback done) {
  HttpRequest request;
  request.url = std::move(url);
  return Get(request, std::move(done));
}

void Http::Cancel(HttpRequestId id) {
  std::erase_if(S().refused, [id](const auto& r) { return r.first == id; });
  if (S().backend) S().backend->Cancel(id);
}

void Http::Poll() {
  auto refused = std::exchange(S().refused, {});
  for (auto& [id, done] : refused) {
    HttpResult r;
    r.error = "no network backend";
    if (done) done(r);
  }
  // The backend may be replaced by a callback; keep this one alive through its poll.
  if (auto backend = S().backend) backend->Poll();
}

void Http::Install(World& world) {
  world.AddHook(Phase::Input, [](float) { Http::Poll(); }, -100);
}

void Http::Reset() {
  S().backend.reset();
  S().refused.clear();
}

}  // namespace eng

#include "platform/web/fetch_http_backend.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace eng::web {

struct FetchHttpBackend::Transfer {
  HttpCallback done;
  std::size_t maxBody = 0;
  bool ended = false;
  bool abandoned = false;  // cancelled, or its backend is gone: nobody waits for it
  bool overLimit = false;
  HttpResult result;
};

namespace {

using Transfer = FetchHttpBackend::Transfer;

// The browser's fetch has ended: the data is copied out and the fetch closed here (closing a
// fetch still in flight frees memory the browser later writes to).
void End(emscripten_fetch_t* fetch, bool reached) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  const std::size_t bytes = std::size_t(fetch->numBytes);
  if (reached) {
    t->result.status = fetch->status;
    t->overLimit = t->overLimit || bytes > t->maxBody;
    t->result.body.assign(fetch->data, std::min(bytes, t->maxBody));
    if (t->overLimit) t->result.error = "answer larger than " + std::to_string(t->maxBody) + " bytes";
  } else {
    // A fixed text, never the URL (its query can hold an account's password).
    t->result.error = "no answer (the network failed, the peer refused the page's origin, or it timed out)";
  }
  t->ended = true;
  emscripten_fetch_close(fetch);
  if (t->abandoned) delete t;
}

void OnSuccess(emscripten_fetch_t* fetch) { End(fetch, true); }
// Error statuses (4xx, 5xx) arrive here too: those are answers, with status and body.
void OnError(emscripten_fetch_t* fetch) { End(fetch, fetch->status != 0); }
void OnProgress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (fetch->totalBytes > t->maxBody || fetch->dataOffset + fetch->numBytes > t->maxBody) t->overLimit = true;
}

bool HttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

FetchHttpBackend::~FetchHttpBackend() {
  for (auto& [id, t] : transfers_) {
    if (t->ended) delete t;
    else t->abandoned = true;
  }
}

HttpRequestId FetchHttpBackend::Start(const HttpRequest& request, HttpCallback done) {
  const HttpRequestId id = nextId_++;
  auto* t = new Transfer{std::move(done), request.maxBodyBytes};
  transfers_.emplace(id, t);
  if (!HttpUrl(request.url)) {
    t->result.error = "only http and https addresses are fetched";
    t->ended = true;
    return id;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(request.timeoutSeconds * 1000);
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  attr.userData = t;
  if (!emscripten_fetch(&attr, request.url.c_str())) {
    t->result.error = "the browser refused the request";
    t->ended = true;
  }
  return id;
}

void FetchHttpBackend::Poll() {
  // Callbacks may start or cancel requests: collect first, then call.
  std::vector<std::pair<HttpCallback, HttpResult>> ready;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer* t = it->second;
    if (!t->ended) {
      ++it;
      continue;
    }
    ready.emplace_back(std::move(t->done), std::move(t->result));
    delete t;
    it = transfers_.erase(it);
  }
  for (auto& [done, result] : ready)
    if (done) done(result);
}

void FetchHttpBackend::Cancel(HttpRequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer* t = it->second;
  transfers_.erase(it);
  if (t->ended) delete t;
  else t->abandoned = true;
}

std::size_t FetchHttpBackend::InFlight() const { return transfers_.size(); }

}  // namespace eng::web

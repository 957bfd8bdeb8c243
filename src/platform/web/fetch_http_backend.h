#pragma once
// The browser's HTTP backend: GETs through the browser's own HTTP stack (emscripten's fetch),
// behind the same interface as the desktop's libcurl backend. Transfers run while the page
// waits for its next frame; Poll hands over what has ended. Only http and https are spoken.
// Differences the browser imposes: a redirect is followed by the browser, the connect
// timeout is part of the whole timeout, and the peer must allow the page's origin (CORS).
#include <map>

#include "platform/net/http.h"

namespace eng::web {

class FetchHttpBackend : public HttpBackend {
 public:
  FetchHttpBackend() = default;
  ~FetchHttpBackend() override;
  FetchHttpBackend(const FetchHttpBackend&) = delete;
  FetchHttpBackend& operator=(const FetchHttpBackend&) = delete;

  HttpRequestId Start(const HttpRequest& request, HttpCallback done) override;
  void Poll() override;
  void Cancel(HttpRequestId id) override;
  std::size_t InFlight() const override;

  struct Transfer;

 private:
  HttpRequestId nextId_ = 1;
  // Owned here while the backend wants them; a cancelled or abandoned transfer frees itself
  // when the browser ends it (emscripten 3.1.6 cannot abort a fetch safely).
  std::map<HttpRequestId, Transfer*> transfers_;
};

}  // namespace eng::web

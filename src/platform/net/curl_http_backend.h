#pragma once
// The desktop HTTP backend: libcurl's multi interface, advanced once per Poll without waiting,
// so a slow, silent or unreachable peer never holds up a frame. Only http and https are
// spoken, redirects are not followed, and HTTPS peers are always verified (certificate chain
// and host name); nothing turns that off.
#include <map>
#include <memory>

#include "platform/net/http.h"

namespace eng {

class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  HttpRequestId Start(const HttpRequest& request, HttpCallback done) override;
  void Poll() override;
  void Cancel(HttpRequestId id) override;
  std::size_t InFlight() const override;

  struct Transfer;

 private:
  void* multi_ = nullptr;  // CURLM*, kept out of the header so only this module sees curl
  HttpRequestId nextId_ = 1;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng

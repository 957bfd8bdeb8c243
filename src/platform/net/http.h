#pragma once
// HTTP GET for the game, behind a small backend-neutral interface: start a request, poll once a
// frame, get the result in a callback on the main thread. The desktop backend is libcurl's multi
// interface (curl_http_backend.h); a browser backend can sit behind the same interface. No call
// here ever blocks a frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;

struct HttpRequest {
  std::string url;
  /// Whole transfer, in seconds; a peer that stalls longer ends the request with an error.
  double timeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  /// A body larger than this ends the request with an error (a peer cannot fill memory).
  std::size_t maxBodyBytes = 1 << 20;
};

struct HttpResult {
  /// The HTTP status code, 0 when no answer arrived.
  long status = 0;
  /// The body received (possibly partial when the transfer failed).
  std::string body;
  /// Empty when the transfer completed; otherwise why it did not (never holds the URL).
  std::string error;

  bool TransferFailed() const { return !error.empty(); }
  /// A transfer error or an HTTP error status (4xx, 5xx).
  bool Failed() const { return TransferFailed() || status >= 400; }
};

using HttpCallback = std::function<void(const HttpResult&)>;
using HttpRequestId = std::uint64_t;

/// What a transport must offer. Start never calls back inside itself; Poll delivers every
/// finished request's callback on the calling (main) thread.
class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  virtual HttpRequestId Start(const HttpRequest& request, HttpCallback done) = 0;
  /// Advances the transfers without waiting and runs the callbacks of those that ended.
  virtual void Poll() = 0;
  /// Drops a request; its callback is not called.
  virtual void Cancel(HttpRequestId id) = 0;
  /// Requests started and not yet delivered.
  virtual std::size_t InFlight() const = 0;
};

/// The process-wide HTTP service. Main thread only.
class Http {
 public:
  /// Uses backend for every later request (the app sets libcurl's at start).
  static void SetBackend(std::shared_ptr<HttpBackend> backend);
  /// The backend in use, or null.
  static HttpBackend* Backend();
  /// Starts a GET. Without a backend the callback gets an error at the next Poll.
  static HttpRequestId Get(const HttpRequest& request, HttpCallback done);
  static HttpRequestId Get(std::string url, HttpCallback done);
  static void Cancel(HttpRequestId id);
  /// Runs one poll of the backend; the world hook installed by Install calls it each frame.
  static void Poll();
  /// Polls the backend at the start of every frame of world (before input and updates).
  static void Install(World& world);
  /// No backend, nothing pending (tests).
  static void Reset();
};

}  // namespace eng

/*
 * Performs GET requests through one curl multi handle. Start gives each request a Transfer with
 * its easy handle, callback and growing body; Poll advances them all once, gathers those that
 * ended and only then runs their callbacks; Cancel and the destructor drop transfers without
 * calling back. curl keeps raw pointers to a Transfer, so the map holds it by unique_ptr and its
 * easy handle is cleaned up before the Transfer is freed.
 */
#include "platform/net/curl_http_backend.h"

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace eng {

struct CurlHttpBackend::Transfer {
  HttpRequestId id = 0;
  // Null marks a request that could not be started; Poll tells such entries from running ones by
  // it.
  CURL* easy = nullptr;
  HttpCallback done;
  std::string body;
  std::size_t maxBody = 0;
  bool overLimit = false;
};

namespace {

// curl_global_init is not thread-safe; the first backend is made on the main thread before
// the stand-in SDKs start their workers.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<CurlHttpBackend::Transfer*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so body never grows past maxBody: with a limit of 100 and 90 bytes
  // held, a chunk of 11 is refused whole and the 90 stay.
  if (t->body.size() + n > t->maxBody) {
    t->overLimit = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

CURL* MakeEasy(const HttpRequest& request, CurlHttpBackend::Transfer& t) {
  CURL* e = curl_easy_init();
  if (!e) return nullptr;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts, which do not mix with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // curl takes whole milliseconds: 2.5 seconds become 2500. A 0 here switches the overall limit
  // off.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "CubRescue");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  // OnBody gets this pointer as user, and Poll reads the same one back through CURLINFO_PRIVATE.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  return e;
}

// A fixed text per failure: curl's own messages may name the host, ours never carry the URL
// (its query can hold an account's password).
std::string DescribeFailure(CURLcode code, const CurlHttpBackend::Transfer& t) {
  // A chunk refused by OnBody arrives here as a plain write error, so the flag has to be looked at
  // before the code.
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
    return "answer larger than " + std::to_string(t.maxBody) + " bytes";
  return curl_easy_strerror(code);
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttpBackend::~CurlHttpBackend() {
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestId CurlHttpBackend::Start(const HttpRequest& request, HttpCallback done) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->done = std::move(done);
  t->maxBody = request.maxBodyBytes;
  t->easy = MakeEasy(request, *t);
  // A failed start still gets an id and stays in transfers_ with a null handle, so its error is
  // delivered by the next Poll and never from inside Start.
  if (!t->easy || curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) {
    Log::Error("HTTP: cannot start a request");
    if (t->easy) curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
  const HttpRequestId id = t->id;
  transfers_.emplace(id, std::move(t));
  return id;
}

void CurlHttpBackend::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  struct Finished { HttpCallback done; HttpResult result; };
  std::vector<Finished> finished;
  // Requests that could not even start are answered here, like every other ending.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->easy) { ++it; continue; }
    HttpResult r;
    r.error = "request could not be started";
    finished.push_back({std::move(it->second->done), std::move(r)});
    it = transfers_.erase(it);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    HttpResult r;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
    if (msg->data.result != CURLE_OK) r.error = DescribeFailure(msg->data.result, *t);
    r.body = std::move(t->body);
    // msg belongs to curl and is no longer valid once its handle is removed, so the result code is
    // read before this. t lives until the erase below.
    curl_multi_remove_handle(multi, msg->easy_handle);
    curl_easy_cleanup(msg->easy_handle);
    finished.push_back({std::move(t->done), std::move(r)});
    transfers_.erase(t->id);
  }
  // Callbacks run after the bookkeeping: they may start or cancel requests.
  for (auto& f : finished)
    if (f.done) f.done(f.result);
}

void CurlHttpBackend::Cancel(HttpRequestId id) {
  // An id that is unknown or already taken out by Poll is ignored.
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
  }
  transfers_.erase(it);
}

// Includes requests that failed to start, until a Poll answers them.
std::size_t CurlHttpBackend::InFlight() const { return transfers_.size(); }

}  // namespace eng

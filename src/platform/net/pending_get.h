#pragma once
// A GET whose result a timed sequence waits for:
//   auto get = eng::StartPendingGet(request);
//   auto done = eng::Until([get] { return get->done; });
//   co_await done;   // then read get->result
// The result lives in shared state, so a sequence stopped while waiting leaves nothing dangling.
#include <memory>

#include "platform/net/http.h"

namespace eng {

struct PendingGet {
  bool done = false;
  HttpResult result;
  HttpRequestId id = 0;
};

std::shared_ptr<PendingGet> StartPendingGet(const HttpRequest& request);

}  // namespace eng

/*
 * Starts a GET whose callback shares ownership of the returned state, so the caller may drop it
 * early.
 */
#include "platform/net/pending_get.h"

namespace eng {

std::shared_ptr<PendingGet> StartPendingGet(const HttpRequest& request) {
  auto pending = std::make_shared<PendingGet>();
  pending->id = Http::Get(request, [pending](const HttpResult& r) {
    pending->result = r;
    pending->done = true;
  });
  return pending;
}

}  // namespace eng

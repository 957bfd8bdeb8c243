/*
 * Turns each ad event into a debug log line followed by a call of the matching callback, where an
 * unset callback leaves just the log line.
 */
#include "ads/ad_listeners.h"

#include "platform/core/log.h"

namespace cub {
namespace {
// Shared body of the show events that carry only a code id. Logging first leaves a trace even when
// no callback is set or the callback throws.
void Call1(const char* op, const TTListenerParams1& f, const std::string& codeID) {
  eng::Log::Debug("AdShowListener {} codeID:{}", op, codeID);
  if (f) f(codeID);
}
}  // namespace

void AdShowListener::onAdClicked(const std::string& codeID) { Call1("onAdClicked", onAdClickedListener, codeID); }
void AdShowListener::onAdShow(const std::string& codeID) { Call1("onAdShow", onAdShowListener, codeID); }
void AdShowListener::onDissmiss(const std::string& codeID) { Call1("onDissmiss", onDissmissListener, codeID); }
void AdShowListener::onComplete(const std::string& codeID) { Call1("onComplete", onCompleteListener, codeID); }
void AdShowListener::onClose(const std::string& codeID) { Call1("onClose", onCloseListener, codeID); }

// The message is a second argument, which Call1 cannot pass on, so the same two steps are written
// out here.
void AdShowListener::onError(const std::string& codeID, const std::string& message) {
  eng::Log::Debug("AdShowListener {} codeID:{}, message:{}", "onError", codeID, message);
  if (onErrorListener) onErrorListener(codeID, message);
}

void AdLoadListener::onSuccess(const std::string& codeID) {
  eng::Log::Debug("AdLoadListener {} codeID:{}", "onSuccess", codeID);
  if (onSuccessListener) onSuccessListener(codeID);
}

// A failed load ends here: the message is logged and passed on, and nothing is retried.
void AdLoadListener::onError(const std::string& codeID, const std::string& message) {
  eng::Log::Debug("AdLoadListener {} codeID:{}, message:{}", "onError", codeID, message);
  if (onErrorListener) onErrorListener(codeID, message);
}

}  // namespace cub

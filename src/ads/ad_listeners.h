#pragma once
// The callbacks an ad reports through. The game sets only a show listener's close callback, and
// the adapters call only onClose: it means that the ad is over and its reward, if any, earned.
// A video closed early, a failed show and a show nobody could serve call nothing back.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace cub {

/// A callback taking a code id; it may hold several targets, called in order.
class TTListenerParams1 {
 public:
  using Fn = std::function<void(const std::string& codeID)>;
  TTListenerParams1() = default;
  template <class F>
    requires std::is_invocable_v<F, const std::string&>
  TTListenerParams1(F f) { Add(Fn(std::move(f))); }  // NOLINT: set from a lambda
  void operator()(const std::string& codeID) const { for (const auto& t : targets_) t(codeID); }
  explicit operator bool() const { return !targets_.empty(); }
  void Add(Fn f) { if (f) targets_.push_back(std::move(f)); }
 private:
  std::vector<Fn> targets_;
};

/// A callback taking a code id and a message.
class TTListenerParams2 {
 public:
  using Fn = std::function<void(const std::string& codeID, const std::string& message)>;
  TTListenerParams2() = default;
  template <class F>
    requires std::is_invocable_v<F, const std::string&, const std::string&>
  TTListenerParams2(F f) {  // NOLINT: set from a lambda
    if (Fn fn(std::move(f)); fn) targets_.push_back(std::move(fn));
  }
  void operator()(const std::string& codeID, const std::string& message) const {
    for (const auto& t : targets_) t(codeID, message);
  }
  explicit operator bool() const { return !targets_.empty(); }
 private:
  std::vector<Fn> targets_;
};

class AdShowListener {
 public:
  TTListenerParams1 onAdClickedListener;
  TTListenerParams1 onAdShowListener;
  TTListenerParams1 onDissmissListener;
  TTListenerParams2 onErrorListener;
  TTListenerParams1 onCompleteListener;
  TTListenerParams1 onCloseListener;

  // Each logs "AdShowListener <operation> codeID:<id>" first, then calls its callback when set.
  void onAdClicked(const std::string& codeID);
  void onAdShow(const std::string& codeID);
  void onDissmiss(const std::string& codeID);
  void onError(const std::string& codeID, const std::string& message);
  void onComplete(const std::string& codeID);
  void onClose(const std::string& codeID);
};

class AdLoadListener {
 public:
  TTListenerParams1 onSuccessListener;
  TTListenerParams2 onErrorListener;

  void onSuccess(const std::string& codeID);
  void onError(const std::string& codeID, const std::string& message);
};

}  // namespace cub

#pragma once
// A small generic state machine: states registered under tags, one current state. Setting a
// tag records it first and then leaves the old state and enters the new one, so every callback
// already reads the new tag. Setting the current tag again leaves and re-enters it; a callback
// may set another tag, and that nested change runs to completion inside the outer one.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"

namespace cub {

template <class TKey, class T> class ModeSystem;

/// Base of the states of a ModeSystem; the three operations do nothing here.
template <class TKey, class T>
class ModeStateBase {
 public:
  virtual ~ModeStateBase() = default;

  /// The machine the state was added to; null before AddState and once that machine is gone.
  ModeSystem<TKey, T>* MSystem = nullptr;
  /// The machine's owner, or null when the state belongs to no machine.
  T* Owner() const;

  /// Called on the current state when another tag is set (after the tag has changed).
  virtual void DoBeforeLeaving() {}
  /// Called when this state's tag is set.
  virtual void DoBeforeEntering() {}
  /// Per-update work of the state; nothing calls it on its own.
  virtual void StateUpdate() {}
};

namespace detail {
/// A tag as log text: its ToString (found next to the tag's type) or its formatted value.
template <class K> std::string TagName(const K& tag) {
  if constexpr (requires { ToString(tag); }) return std::string(ToString(tag));
  else if constexpr (std::is_enum_v<K>) return fmt::format("{}", static_cast<std::underlying_type_t<K>>(tag));
  else return fmt::format("{}", tag);
}
}  // namespace detail

template <class TKey, class T>
class ModeSystem {
 public:
  using State = ModeStateBase<TKey, T>;

  /// An empty machine owned by owner (which outlives it).
  explicit ModeSystem(T* owner) : owner_(owner) {}
  ~ModeSystem() {
    for (auto& entry : _dic)
      if (entry.second->MSystem == this) entry.second->MSystem = nullptr;
  }
  ModeSystem(const ModeSystem&) = delete;
  ModeSystem& operator=(const ModeSystem&) = delete;

  T* Owner() const { return owner_; }
  /// The tag last set successfully; TKey's default value (0) before that.
  TKey StateTag() const { return stateTag_; }
  /// The state last entered; empty before the first successful SetState.
  const std::shared_ptr<State>& CurrentState() const { return currentState_; }

  /// Registers state under tag; a second state under one tag logs an error and is refused.
  void AddState(TKey tag, std::shared_ptr<State> state) {
    if (!state) return;
    if (_dic.count(tag)) {
      eng::Log::Error("已存在不要重复添加");
      return;
    }
    state->MSystem = this;
    _dic.emplace(tag, std::move(state));
  }
  /// Creates a TState and registers it under tag; returns it even when the tag was taken.
  template <class TState> std::shared_ptr<TState> AddState(TKey tag) {
    auto state = std::make_shared<TState>();
    AddState(tag, state);
    return state;
  }
  /// The state under tag as a TState; empty when none is registered or (with an error line)
  /// when the registered state is of another type.
  template <class TState> std::shared_ptr<TState> GetState(TKey tag) const {
    auto it = _dic.find(tag);
    if (it == _dic.end()) return nullptr;
    auto state = std::dynamic_pointer_cast<TState>(it->second);
    if (!state) eng::Log::Error("State {} is not of the requested type", detail::TagName(tag));
    return state;
  }
  bool HasState(TKey tag) const { return _dic.count(tag) != 0; }
  /// Removes the state under tag; logs an error when there is none.
  void DeleteState(TKey tag) {
    if (!_dic.erase(tag)) eng::Log::Error("不存在");
  }

  /// Makes tag current: records it, leaves the current state, enters the one under tag. An
  /// unregistered tag logs an error and changes nothing.
  void SetState(TKey tag) {
    auto it = _dic.find(tag);
    if (it == _dic.end()) {
      eng::Log::Error("不存在状态:{}", detail::TagName(tag));
      return;
    }
    std::shared_ptr<State> next = it->second;  // kept alive even if a callback deletes it
    stateTag_ = tag;
    if (auto current = currentState_) current->DoBeforeLeaving();
    currentState_ = next;
    next->DoBeforeEntering();
  }

 private:
  T* owner_;
  TKey stateTag_{};
  std::map<TKey, std::shared_ptr<State>> _dic;
  std::shared_ptr<State> currentState_;
};

template <class TKey, class T>
T* ModeStateBase<TKey, T>::Owner() const {
  return MSystem ? MSystem->Owner() : nullptr;
}

}  // namespace cub

#pragma once
// Process-wide state (static members the game keeps, engine stores) registers a reset here, so
// that a test can start "a new process" inside one executable with ProcessState::ResetAll().
#include <functional>
#include <string>

namespace eng {

class ProcessState {
 public:
  /// Registers fn under a name (a second registration of the name replaces the first).
  static void Register(std::string name, std::function<void()> fn);
  /// Runs every registered reset, in registration order.
  static void ResetAll();
};

/// Registers a reset at static-initialisation time:
///   static const eng::ResetOnNewProcess kReset{"LevelData", [] { LevelData::Reset(); }};
struct ResetOnNewProcess {
  ResetOnNewProcess(std::string name, std::function<void()> fn) { ProcessState::Register(std::move(name), std::move(fn)); }
};

}  // namespace eng

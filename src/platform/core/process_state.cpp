/*
 * Keeps a table of named reset functions and runs them in the order their names were first
 * registered.
 */
#include "platform/core/process_state.h"

#include <utility>
#include <vector>

namespace eng {
namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Table() {
  // Built on first use, so registering from another file's static initialiser works.
  static std::vector<std::pair<std::string, std::function<void()>>> t;
  return t;
}
}  // namespace

void ProcessState::Register(std::string name, std::function<void()> fn) {
  // Registering a known name replaces its function but keeps its place in the order.
  for (auto& [n, f] : Table())
    if (n == name) { f = std::move(fn); return; }
  Table().emplace_back(std::move(name), std::move(fn));
}

void ProcessState::ResetAll() {
  // Iterating over a copy lets a reset function call Register without invalidating the loop.
  auto copy = Table();
  for (auto& [n, f] : copy) f();
}

}  // namespace eng

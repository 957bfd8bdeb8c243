/*
 * Holds the one world pointer that singleton creation relies on; it is not owned, and a new
 * process starts with it null.
 */
#include "config/singleton_component.h"

#include "platform/core/process_state.h"

namespace cub {
namespace {
eng::World* bound = nullptr;
const eng::ResetOnNewProcess kReset{"SingletonWorld", [] { bound = nullptr; }};
}  // namespace

void SingletonWorld::Bind(eng::World* world) { bound = world; }

eng::World* SingletonWorld::Get() { return bound; }

}  // namespace cub

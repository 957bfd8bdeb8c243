#pragma once
// The outside services (HTTP, back-end client, remote configuration, analytics) joined to the
// game: started once the world is ready, stopped after it has shut down.
namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// HTTP polled each frame; the singletons bound to world; the configuration manager created
/// (it reports the start, registers or logs in, starts analytics, requests the configuration).
void StartServices(eng::World& world, const AppOptions& options);
/// After the world's shutdown: the stand-in SDKs finish writing and the HTTP backend goes.
void StopServices();

}  // namespace cub

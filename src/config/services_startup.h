#pragma once
// The outside services (HTTP, back-end client, remote configuration, analytics) joined to the
// game: started once the world is ready, stopped after it has shut down.
#include <memory>

namespace eng {
class HttpBackend;
class World;
}  // namespace eng

namespace cub {

/// HTTP polled each frame (libcurl, or fetch in the browser, unless a backend is given); the
/// singletons bound to world; the level events followed; the configuration manager created (it
/// reports the start, registers or logs in, starts analytics, requests the remote
/// configuration). Without a server the game plays offline.
void StartServices(eng::World& world, std::shared_ptr<eng::HttpBackend> http = nullptr);
/// After the world's shutdown: the stand-in SDKs finish writing and the HTTP backend goes.
void StopServices();

}  // namespace cub

#pragma once
// The outside services (HTTP, back-end client, remote configuration, analytics) joined to the
// game: started once the world is ready, stopped after it has shut down.
namespace eng {
class World;
}

namespace cub {

/// HTTP over libcurl polled each frame; the singletons bound to world; the level events followed;
/// the configuration manager created (it reports the start, registers or logs in, starts
/// analytics, requests the remote configuration). Without a server the game plays offline.
void StartServices(eng::World& world);
/// After the world's shutdown: the stand-in SDKs finish writing and the HTTP backend goes.
void StopServices();

}  // namespace cub

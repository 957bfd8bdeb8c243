#pragma once
// `--debug-physics`: draws every collider's outline over the world (triggers dashed in yellow,
// bodies green, static colliders blue), from the physics layer's walk over collider shapes.
namespace eng {
class World;
}

namespace cub {

/// Adds the collider outlines to the world's render system (needs one installed).
void InstallPhysicsDebugView(eng::World& world);

}  // namespace cub

#pragma once
// The physics' state version: it moves with every change of the shapes as the queries see them
// (a step, a collider or body coming, going or changing shape). At one value every query asked
// again with the same arguments gives the same answer, as long as no object's layer changed
// (queries read the layers as they are asked).
#include <cstdint>

namespace eng {
class World;

/// The world's physics state version; 0 when the world has no physics.
std::uint64_t PhysicsStateVersion(const World& world);

}  // namespace eng

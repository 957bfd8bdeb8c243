/*
 * Gives game code static access to one world's overlap queries, ray and line casts, layer pairs
 * and gravity. Callers pass the world each time and hold no physics object, and the queries
 * default to the same layer mask where their signatures allow a default.
 */
#pragma once
// The queries and settings of a world's physics as static calls, the way game code reaches
// them ("Physics2D::OverlapCircleAll(world, centre, 0.5f, mask)"). Each installs the world's
// physics on first use.
#include <functional>
#include <vector>

#include "platform/physics/physics_world.h"

namespace eng {

class Physics2D {
 public:
  // The eng:: is needed: inside the class the bare name would mean this member and initialise it
  // from itself.
  static constexpr LayerMask kDefaultRaycastLayers = eng::kDefaultRaycastLayers;

  static std::vector<Collider2D*> OverlapCircleAll(World& w, Vec2 center, float radius,
                                                   LayerMask mask = kDefaultRaycastLayers);
  static void OverlapCircleAll(World& w, Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
  static Collider2D* OverlapCircle(World& w, Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
  // Only the heading of direction counts, since it is normalized: (3, 4) with distance 10 ends 6
  // across and 8 up from origin. A negative distance counts as 0.
  static std::vector<RaycastHit2D> RaycastAll(World& w, Vec2 origin, Vec2 direction,
                                              float distance = kInfiniteDistance,
                                              LayerMask mask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(World& w, Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                              LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> LinecastAll(World& w, Vec2 start, Vec2 end,
                                               LayerMask mask = kDefaultRaycastLayers);
  static RaycastHit2D Linecast(World& w, Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);
  // stops is asked about hits in RaycastAll's order, and the first one it accepts is the result.
  static RaycastHit2D RaycastFirst(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   const std::function<bool(const RaycastHit2D&)>& stops, bool* passed = nullptr);
  static RaycastHit2D LinecastFirst(World& w, Vec2 start, Vec2 end, LayerMask mask,
                                    const std::function<bool(const RaycastHit2D&)>& stops, bool* passed = nullptr);

  static void IgnoreLayerCollision(World& w, int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(World& w, int a, int b);
  static Vec2 gravity(World& w);
  static void SetGravity(World& w, Vec2 g);
};

}  // namespace eng

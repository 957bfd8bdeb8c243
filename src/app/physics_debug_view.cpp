/*
 * Draws collider outlines through an overlay callback registered with the render system. Each call
 * walks the physics world's shapes and maps their world points to raster lines.
 */
#include "app/physics_debug_view.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/physics/physics_world.h"

namespace cub {
namespace {
// The trigger test comes first, so a trigger on a body gets the trigger colour.
eng::Color ShapeColour(const eng::ColliderShape& s) {
  if (s.isTrigger) return eng::Color::Hex(0xFFE040, 0.9f);
  return s.onBody ? eng::Color::Hex(0x40FF70, 0.9f) : eng::Color::Hex(0x50A0FF, 0.9f);
}
}  // namespace

void InstallPhysicsDebugView(eng::World& world) {
  auto* rs = world.Service<eng::RenderSystem>();
  if (!rs) return;
  // The callback keeps a reference to the world, which must outlive it. Physics is looked up on
  // each call, so it may be absent at installation.
  rs->AddWorldOverlay([&world](eng::DrawList& out, const eng::ViewMapping& view) {
    const eng::PhysicsWorld* physics = eng::PhysicsWorld::Find(world);
    if (!physics) return;
    physics->ForEachColliderShape([&](const eng::ColliderShape& s) {
      eng::Color c = ShapeColour(s);
      if (s.kind == eng::ShapeKind::Box) {
        for (int i = 0; i < 4; ++i)
          out.AddLine(view.ToRaster(s.corners[std::size_t(i)]), view.ToRaster(s.corners[std::size_t((i + 1) % 4)]), 1.5f, c);
        return;
      }
      constexpr int kSegments = 24;
      for (int i = 0; i < kSegments; ++i) {
        // Skipping odd segments leaves 12 of the 24 arcs, each 15 degrees wide.
        if (s.isTrigger && i % 2) continue;  // dashed
        float a0 = 2 * 3.14159265f * float(i) / kSegments, a1 = 2 * 3.14159265f * float(i + 1) / kSegments;
        eng::Vec2 p0 = s.center + eng::Vec2{std::cos(a0), std::sin(a0)} * s.radius;
        eng::Vec2 p1 = s.center + eng::Vec2{std::cos(a1), std::sin(a1)} * s.radius;
        out.AddLine(view.ToRaster(p0), view.ToRaster(p1), 1.5f, c);
      }
    });
  });
}

}  // namespace cub

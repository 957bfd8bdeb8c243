#pragma once
// Small physics scenes for the tests: a world with its physics, builders for objects with
// colliders and bodies, a component that records every contact notification, and a tick of
// exactly one physics step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace physics_test {

/// Records contact notifications as "TriggerEnter other" lines with the physics step they came
/// in; an optional reaction runs inside the notification.
struct ContactLog : eng::Component {
  struct Entry {
    std::string what;   // TriggerEnter, TriggerStay, ..., CollisionExit
    std::string other;  // the other object's name
    std::uint64_t step;
    eng::Collision2D collision;  // for collisions
  };
  std::vector<Entry> entries;
  std::function<void(const std::string& what, eng::Collider2D& other)> react;

  void OnTriggerEnter2D(eng::Collider2D& o) override { Add("TriggerEnter", o, {}); }
  void OnTriggerStay2D(eng::Collider2D& o) override { Add("TriggerStay", o, {}); }
  void OnTriggerExit2D(eng::Collider2D& o) override { Add("TriggerExit", o, {}); }
  void OnCollisionEnter2D(const eng::Collision2D& c) override { Add("CollisionEnter", *c.collider, c); }
  void OnCollisionStay2D(const eng::Collision2D& c) override { Add("CollisionStay", *c.collider, c); }
  void OnCollisionExit2D(const eng::Collision2D& c) override { Add("CollisionExit", *c.collider, c); }

  int Count(std::string_view what) const;
  /// Steps at which `what` arrived.
  std::vector<std::uint64_t> Steps(std::string_view what) const;
  /// Whether any notification of that kind ("Trigger" or "Collision") arrived.
  bool Saw(std::string_view kindPrefix) const;

 private:
  void Add(const char* what, eng::Collider2D& other, const eng::Collision2D& c);
};

class PhysicsScene : public ::testing::Test {
 protected:
  eng::World world;
  eng::PhysicsWorld& physics = eng::PhysicsWorld::Install(world);

  /// Frames of exactly one physics step each.
  void Step(int steps = 1);
  std::uint64_t stepCount() const { return world.time().fixedStepCount; }

  /// An object placed before its collider is added, so the collider starts at its place.
  eng::Object& Place(std::string name, eng::Vec2 pos, int layer = 0, eng::Object* parent = nullptr);
  eng::BoxCollider2D& AddBox(eng::Object& o, eng::Vec2 size, bool trigger = false);
  eng::CircleCollider2D& AddCircle(eng::Object& o, float radius, bool trigger = false);
  /// A dynamic body without gravity unless asked.
  eng::Rigidbody2D& AddBody(eng::Object& o, float gravityScale = 0);
  ContactLog& Log(eng::Object& o) { return o.AddComponent<ContactLog>(); }

  /// A static 1 × 1 trigger "zone" at the origin and a body "ball" (circle of radius 0.2, no
  /// gravity) resting inside it, both logging their contacts.
  struct BallInZone {
    eng::Object& zone;
    ContactLog& zoneLog;
    eng::Object& ball;
    ContactLog& ballLog;
  };
  BallInZone MakeBallInZone();

  /// Names of the objects a query returned, in its order.
  static std::vector<std::string> Names(const std::vector<eng::Collider2D*>& cs);
  static std::vector<std::string> Names(const std::vector<eng::RaycastHit2D>& hits);
};

}  // namespace physics_test

#pragma once
// Contact notifications built from Box2D's contact list after each step. Box2D has no "stay"
// and calls its begin/end callbacks from places where the world is locked, so we do not listen:
// we compare the pairs touching now with those of the last step. Notifications are collected
// first and sent afterwards, holding the colliders and objects alive while they are sent.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collision2d.h"
#include "platform/physics/detail/slots.h"

namespace eng {
class Object;
}

namespace eng::physics_detail {

enum class ContactKind { Trigger, Collision };
enum class ContactPhase { Exit, Enter, Stay };  // the order they are sent in, within a kind

class ContactTracker {
 public:
  /// After a step: notes enters, stays and exits against the last step's pairs.
  void Gather(b2World& world);
  /// A collider leaves the simulation: its pairs end; with notify, their exits are sent at the
  /// next dispatch (to the parties still alive then).
  void Forget(const ColliderSlot* slot, bool notify);
  /// Sends what was noted to the components of both objects of each pair.
  void Dispatch();
  /// Drops everything (the world is going away).
  void Clear();
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Key {
    std::uint64_t lo = 0, hi = 0;  // collider serials
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Key key;
    ColliderSlot* a = nullptr;  // the lower serial
    ColliderSlot* b = nullptr;
    ContactKind kind = ContactKind::Trigger;
    b2Contact* contact = nullptr;  // valid only during Gather
    bool aIsFixtureA = true;
  };
  struct Note {
    ContactKind kind;
    ContactPhase phase;
    Key key;
    std::shared_ptr<Collider2D> a, b;
    std::shared_ptr<Object> objA, objB;
    Collision2D forA, forB;  // collisions only
  };

  Note MakeNote(const Pair& p, ContactKind kind, ContactPhase phase) const;
  static void Deliver(const Note& n, bool toA);

  std::vector<Pair> pairs_;    // touching after the last step, by key
  std::vector<Pair> gathered_;  // Gather's buffer for the pairs touching now (kept)
  std::vector<Note> leaving_;  // exits of colliders that left the simulation
  std::vector<Note> notes_;    // this step's
  // Dispatch's notes and their sending order (kept between steps: no allocation per step).
  std::vector<Note> sending_;
  std::vector<std::uint32_t> order_;
};

}  // namespace eng::physics_detail

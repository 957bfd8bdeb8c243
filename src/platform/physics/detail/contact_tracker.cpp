/*
 * Turns Box2D's touching contacts into enter, stay and exit notifications. Gather compares the
 * current contacts with pairs_, the sorted list left by the previous call, and notes the
 * differences; Forget removes one slot's pairs and can note their exits; Dispatch sorts the notes
 * and offers each to both objects. Notes hold shared pointers, so what they name outlives the
 * handlers, while pairs hold raw slot pointers and must be forgotten before a slot is freed.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace eng::physics_detail {
namespace {

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

Rigidbody2D* BodyOf(const ColliderSlot* s) { return s->host ? s->host->rb : nullptr; }
// A collider without a host is static and counts as standing still.
Vec2 VelocityBefore(const ColliderSlot* s) { return s->host ? s->host->velocityBefore : Vec2{}; }

std::shared_ptr<Collider2D> Hold(Collider2D* c) {
  return std::static_pointer_cast<Collider2D>(c->shared_from_this());
}

}  // namespace

ContactTracker::Note ContactTracker::MakeNote(const Pair& p, ContactKind kind, ContactPhase phase) const {
  Note n{kind, phase, p.key, Hold(p.a->collider), Hold(p.b->collider), {}, {}, {}, {}};
  n.objA = n.a->object().shared_from_this();
  n.objB = n.b->object().shared_from_this();
  if (kind != ContactKind::Collision) return n;
  // The two sides mirror each other, and the velocity is the other's minus one's own: with A at
  // (3, 0) and B at (1, 0), forA gets (-2, 0) and forB gets (2, 0).
  n.forA = {n.b.get(), n.a.get(), BodyOf(p.b), BodyOf(p.a), VelocityBefore(p.b) - VelocityBefore(p.a), {}};
  n.forB = {n.a.get(), n.b.get(), BodyOf(p.a), BodyOf(p.b), VelocityBefore(p.a) - VelocityBefore(p.b), {}};
  // Exits carry no contact points, and a pair kept from an earlier Gather no longer has a contact
  // to read.
  if (phase == ContactPhase::Exit || !p.contact) return n;
  b2WorldManifold wm;
  p.contact->GetWorldManifold(&wm);
  // Box2D's normal points from fixture A to fixture B; each side gets it pointing at itself.
  const Vec2 towardB = p.aIsFixtureA ? V(wm.normal) : -V(wm.normal);
  const int count = p.contact->GetManifold()->pointCount;
  for (int i = 0; i < count; ++i) {
    n.forA.contacts.push_back({V(wm.points[i]), -towardB, wm.separations[i]});
    n.forB.contacts.push_back({V(wm.points[i]), towardB, wm.separations[i]});
  }
  return n;
}

void ContactTracker::Gather(b2World& world) {
  std::vector<Pair>& now = gathered_;  // empty, its capacity kept
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderSlot* fa = SlotOf(c->GetFixtureA());
    ColliderSlot* fb = SlotOf(c->GetFixtureB());
    if (!fa || !fb) continue;
    Pair p;
    // The collider with the lower serial becomes a, so a pair keeps the same key whichever fixture
    // Box2D lists first.
    p.aIsFixtureA = fa->collider->serial() < fb->collider->serial();
    p.a = p.aIsFixtureA ? fa : fb;
    p.b = p.aIsFixtureA ? fb : fa;
    p.key = {p.a->collider->serial(), p.b->collider->serial()};
    p.kind = (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ? ContactKind::Trigger
                                                                             : ContactKind::Collision;
    p.contact = c;
    now.push_back(p);
  }
  std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

  std::size_t i = 0, j = 0;
  // Merges two lists sorted by key. With old keys (1,2), (3,4) and new keys (1,2), (2,5), it notes
  // a stay for (1,2), an enter and a stay for (2,5), then an exit for (3,4).
  while (i < pairs_.size() || j < now.size()) {
    if (j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key)) {
      const Pair& ended = pairs_[i++];
      notes_.push_back(MakeNote(ended, ended.kind, ContactPhase::Exit));
      continue;
    }
    const Pair& cur = now[j++];
    bool continues = i < pairs_.size() && pairs_[i].key == cur.key;
    if (continues && pairs_[i].kind != cur.kind) {
      // A trigger flag changed while touching: the old kind of contact ends, the new begins.
      notes_.push_back(MakeNote(pairs_[i], pairs_[i].kind, ContactPhase::Exit));
      continues = false;
    }
    // Compares the keys again because continues is also cleared for a changed kind, and that old
    // pair must be passed too or it would get a second exit.
    if (i < pairs_.size() && pairs_[i].key == cur.key) ++i;
    if (!continues) notes_.push_back(MakeNote(cur, cur.kind, ContactPhase::Enter));
    notes_.push_back(MakeNote(cur, cur.kind, ContactPhase::Stay));
  }
  // Box2D may free a contact after this, so the pointers serve only the notes made above.
  for (Pair& p : now) p.contact = nullptr;
  pairs_.swap(now);
  now.clear();
}

void ContactTracker::Forget(const ColliderSlot* slot, bool notify) {
  auto involved = [slot](const Pair& p) { return p.a == slot || p.b == slot; };
  // The exits are made before the pairs are erased. With notify, the collider and its object must
  // still be owned by shared pointers, since MakeNote calls shared_from_this; a collider already
  // in its destructor cannot meet that.
  if (notify)
    for (const Pair& p : pairs_)
      if (involved(p)) leaving_.push_back(MakeNote(p, p.kind, ContactPhase::Exit));
  std::erase_if(pairs_, involved);
}

void ContactTracker::Deliver(const Note& n, bool toA) {
  Object& receiver = toA ? *n.objA : *n.objB;
  // Tested at delivery, since an earlier handler may have destroyed or deactivated the receiver
  // after the note was made.
  if (receiver.IsDestroyed() || !receiver.activeInHierarchy()) return;
  Collider2D& other = toA ? *n.b : *n.a;
  // Destroyed earlier in this dispatch: it reads as gone; only its exit is still news.
  if (n.phase != ContactPhase::Exit && other.IsDestroyed()) return;
  const Collision2D& collision = toA ? n.forA : n.forB;
  const auto components = receiver.components();  // a handler may add components
  for (const auto& c : components) {
    // A handler of one component may destroy another that comes later in the copied list.
    if (c->IsDestroyed()) continue;
    if (n.kind == ContactKind::Trigger) {
      switch (n.phase) {
        case ContactPhase::Enter: c->OnTriggerEnter2D(other); break;
        case ContactPhase::Stay: c->OnTriggerStay2D(other); break;
        case ContactPhase::Exit: c->OnTriggerExit2D(other); break;
      }
    } else {
      switch (n.phase) {
        case ContactPhase::Enter: c->OnCollisionEnter2D(collision); break;
        case ContactPhase::Stay: c->OnCollisionStay2D(collision); break;
        case ContactPhase::Exit: c->OnCollisionExit2D(collision); break;
      }
    }
  }
}

void ContactTracker::Dispatch() {
  std::vector<Note>& all = sending_;
  // Both lists are emptied before any handler runs, so an exit noted by Forget during delivery
  // goes to leaving_ for the next Dispatch and does not alter the list being walked.
  all.insert(all.end(), std::make_move_iterator(leaving_.begin()), std::make_move_iterator(leaving_.end()));
  leaving_.clear();
  all.insert(all.end(), std::make_move_iterator(notes_.begin()), std::make_move_iterator(notes_.end()));
  notes_.clear();
  // By kind, phase and pair, equals in the order noted. The notes are large: their positions
  // are sorted, and a step's notes often come in order already.
  order_.resize(all.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  const auto before = [&all](std::uint32_t i, std::uint32_t j) {
    const Note& x = all[i];
    const Note& y = all[j];
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.phase != y.phase) return x.phase < y.phase;
    if (x.key != y.key) return x.key < y.key;
    // The position breaks ties, which gives std::sort a fixed order for equal notes: those from
    // leaving_ come before those from notes_.
    return i < j;
  };
  if (!std::is_sorted(order_.begin(), order_.end(), before)) std::sort(order_.begin(), order_.end(), before);
  for (std::uint32_t i : order_) {
    Deliver(all[i], true);
    Deliver(all[i], false);
  }
  all.clear();  // lets go of the colliders and objects held for the handlers
}

void ContactTracker::Clear() {
  // Pairs and waiting notes are dropped without sending exits.
  pairs_.clear();
  sending_.clear();
  leaving_.clear();
  notes_.clear();
}

}  // namespace eng::physics_detail

/*
 * Builds small physics scenes for tests and records the contacts that happen in them. A test
 * places objects, gives them colliders, bodies and logs, then advances the shared world;
 * notifications raised meanwhile are appended to each log in order of arrival. The test then reads
 * the logs or turns query results into object names to compare.
 */
#include "physics_scene.h"

#include "platform/core/time.h"

namespace physics_test {

void ContactLog::Add(const char* what, eng::Collider2D& other, const eng::Collision2D& c) {
  // The entry is stored before the reaction runs, so a reaction that reads this log already finds
  // its own notification there.
  entries.push_back({what, other.object().name(), world().time().fixedStepCount, c});
  if (react) react(what, other);
}

int ContactLog::Count(std::string_view what) const {
  int n = 0;
  // Matches the whole text, adding 1 per match: "Trigger" counts nothing here, though Saw accepts
  // it as a prefix.
  for (auto& e : entries) n += e.what == what;
  return n;
}

std::vector<std::uint64_t> ContactLog::Steps(std::string_view what) const {
  std::vector<std::uint64_t> out;
  for (auto& e : entries)
    if (e.what == what) out.push_back(e.step);
  return out;
}

bool ContactLog::Saw(std::string_view kindPrefix) const {
  for (auto& e : entries)
    if (e.what.starts_with(kindPrefix)) return true;
  return false;
}

void PhysicsScene::Step(int steps) {
  for (int i = 0; i < steps; ++i) world.Tick(eng::Time::kFixedDeltaTime);
}

eng::Object& PhysicsScene::Place(std::string name, eng::Vec2 pos, int layer, eng::Object* parent) {
  eng::Object& o = world.CreateObject(std::move(name), parent);
  o.transform().SetPosition(pos);
  o.SetLayer(layer);
  return o;
}

eng::BoxCollider2D& PhysicsScene::AddBox(eng::Object& o, eng::Vec2 size, bool trigger) {
  auto& b = o.AddComponent<eng::BoxCollider2D>();
  b.SetSize(size);
  b.SetTrigger(trigger);
  return b;
}

eng::CircleCollider2D& PhysicsScene::AddCircle(eng::Object& o, float radius, bool trigger) {
  auto& c = o.AddComponent<eng::CircleCollider2D>();
  c.SetRadius(radius);
  c.SetTrigger(trigger);
  return c;
}

eng::Rigidbody2D& PhysicsScene::AddBody(eng::Object& o, float gravityScale) {
  auto& rb = o.AddComponent<eng::Rigidbody2D>();
  rb.SetGravityScale(gravityScale);
  return rb;
}

PhysicsScene::BallInZone PhysicsScene::MakeBallInZone() {
  eng::Object& zone = Place("zone", {0, 0});
  AddBox(zone, {1, 1}, true);
  ContactLog& zoneLog = Log(zone);
  // The circle spans x from 0 to 0.4 and the zone reaches 0.5, so the ball starts wholly inside.
  eng::Object& ball = Place("ball", {0.2f, 0});
  AddCircle(ball, 0.2f);
  AddBody(ball);
  return {zone, zoneLog, ball, Log(ball)};
}

std::vector<std::string> PhysicsScene::Names(const std::vector<eng::Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->object().name());
  return out;
}

std::vector<std::string> PhysicsScene::Names(const std::vector<eng::RaycastHit2D>& hits) {
  std::vector<std::string> out;
  // The object is dereferenced unchecked, so every entry must be a real hit, not the empty result
  // of a miss.
  for (auto& h : hits) out.push_back(h.object()->name());
  return out;
}

}  // namespace physics_test

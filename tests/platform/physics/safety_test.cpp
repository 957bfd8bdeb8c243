// World changes asked for inside contact notifications (Box2D aborts on most of them while it
// is locked): each is applied after the step, and the next steps see its effect.
#include "physics_scene.h"

#include "platform/core/log.h"

namespace physics_test {
namespace {

using eng::Vec2;

struct ChangeCase {
  const char* name;
  // Runs inside the ball's first contact notification. ball: the reacting object.
  std::function<void(eng::World&, eng::Object& ball, eng::Collider2D& other)> change;
  // Checks the outcome some steps later: zone is what the static zone heard, ball the reacting
  // object (null once destroyed), reactedAt where it was when it reacted.
  std::function<void(eng::PhysicsWorld&, const ContactLog& zone, eng::Object* ball, Vec2 reactedAt)> check;
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

// Every contact the zone heard has ended, and nothing came after the last exit.
void ExpectAllEnded(const ContactLog& zone) {
  EXPECT_GE(zone.Count("TriggerEnter"), 1);
  EXPECT_EQ(zone.Count("TriggerExit"), zone.Count("TriggerEnter"));
  ASSERT_FALSE(zone.entries.empty());
  EXPECT_EQ(zone.entries.back().what, "TriggerExit");
}

int CountNamed(const std::vector<eng::Collider2D*>& cs, std::string_view name) {
  int n = 0;
  for (auto* c : cs) n += c->object().name() == name;
  return n;
}

class ChangesInsideNotifications : public PhysicsScene, public ::testing::WithParamInterface<ChangeCase> {};

// A falling ball with a solid circle and a trigger box meets a static zone that is both a
// trigger and, below it, a solid floor; the ball's object reacts to its first notification.
TEST_P(ChangesInsideNotifications, AreAppliedAfterTheStep) {
  eng::Object& zone = Place("zone", {0, 0});
  AddBox(zone, {4, 1}, true);
  ContactLog& zoneLog = Log(zone);
  eng::Object& floor = Place("floor", {0, -1.5f});
  AddBox(floor, {4, 1});
  eng::Object& ball = Place("ball", {0, 1});
  AddCircle(ball, 0.25f);
  AddBox(ball, {0.3f, 0.3f}, true);
  AddBody(ball, 1).SetVelocity({0, -5});
  ContactLog& ballLog = Log(ball);
  bool reacted = false;
  Vec2 reactedAt;
  ballLog.react = [&, change = GetParam().change](const std::string&, eng::Collider2D& other) {
    if (reacted) return;
    reacted = true;
    reactedAt = ball.transform().position();
    change(world, ball, other);
  };
  eng::Ref<eng::Object> ballRef = ball.ref();
  Step(40);
  ASSERT_TRUE(reacted);
  GetParam().check(physics, zoneLog, ballRef.get(), reactedAt);
}

eng::CircleCollider2D& CircleOf(eng::Object& o) { return *o.GetComponent<eng::CircleCollider2D>(); }
eng::BoxCollider2D& BoxOf(eng::Object& o) { return *o.GetComponent<eng::BoxCollider2D>(); }
eng::Rigidbody2D& BodyOf(eng::Object& o) { return *o.GetComponent<eng::Rigidbody2D>(); }

using eng::Object;
using eng::PhysicsWorld;

INSTANTIATE_TEST_SUITE_P(
    Table, ChangesInsideNotifications,
    ::testing::Values(
        ChangeCase{"DisableOwnColliders",
                   [](eng::World&, Object& ball, eng::Collider2D&) {
                     CircleOf(ball).SetEnabled(false);
                     BoxOf(ball).SetEnabled(false);
                   },
                   [](PhysicsWorld& p, const ContactLog& zone, Object*, Vec2) {
                     ExpectAllEnded(zone);
                     EXPECT_EQ(p.colliderCount(), 2u);  // zone and floor
                   }},
        ChangeCase{"DestroyOwnObject",
                   [](eng::World& w, Object& ball, eng::Collider2D&) { w.Destroy(ball); },
                   [](PhysicsWorld& p, const ContactLog& zone, Object* ball, Vec2) {
                     EXPECT_EQ(ball, nullptr);
                     ExpectAllEnded(zone);
                     EXPECT_EQ(p.bodyCount(), 0u);
                     EXPECT_EQ(p.colliderCount(), 2u);
                   }},
        ChangeCase{"DestroyOtherObject",
                   [](eng::World& w, Object&, eng::Collider2D& other) { w.Destroy(other.object()); },
                   [](PhysicsWorld& p, const ContactLog&, Object* ball, Vec2) {
                     EXPECT_EQ(CountNamed(p.OverlapCircleAll({0, 0}, 0.5f), "zone"), 0);
                     ASSERT_NE(ball, nullptr);
                     EXPECT_NEAR(ball->transform().position().y, -0.75f, 0.05f);  // on the floor
                   }},
        ChangeCase{"RemoveOwnBody",  // the ball stays where it was, as static colliders
                   [](eng::World& w, Object& ball, eng::Collider2D&) { w.Destroy(BodyOf(ball)); },
                   [](PhysicsWorld& p, const ContactLog& zone, Object* ball, Vec2 at) {
                     EXPECT_EQ(p.bodyCount(), 0u);
                     ExpectAllEnded(zone);  // static against static: no contact
                     EXPECT_EQ(CountNamed(p.OverlapCircleAll(at, 0.01f), "ball"), 2);
                     EXPECT_EQ(Vec2(ball->transform().position()), at);
                   }},
        ChangeCase{"MakeOwnBodyKinematic",
                   [](eng::World&, Object& ball, eng::Collider2D&) {
                     BodyOf(ball).SetBodyType(eng::RigidbodyType2D::Kinematic);
                   },
                   [](PhysicsWorld& p, const ContactLog& zone, Object* ball, Vec2 at) {
                     ExpectAllEnded(zone);  // kinematic against static: no contact
                     EXPECT_EQ(p.bodyCount(), 1u);
                     EXPECT_EQ(Vec2(ball->transform().position()), at);
                   }},
        ChangeCase{"MoveOwnObjectToAnIgnoredLayer",
                   [](eng::World& w, Object& ball, eng::Collider2D&) {
                     PhysicsWorld::Install(w).IgnoreLayerCollision(0, 13);
                     ball.SetLayer(13);
                   },
                   [](PhysicsWorld&, const ContactLog& zone, Object* ball, Vec2) {
                     ExpectAllEnded(zone);
                     EXPECT_LT(ball->transform().position().y, -2.f);  // nothing stops it now
                   }},
        ChangeCase{"MakeOwnCircleATrigger",  // nothing solid is left: it falls through the floor
                   [](eng::World&, Object& ball, eng::Collider2D&) { CircleOf(ball).SetTrigger(true); },
                   [](PhysicsWorld&, const ContactLog&, Object* ball, Vec2) {
                     EXPECT_LT(ball->transform().position().y, -2.f);
                   }},
        ChangeCase{"DeactivateOwnObject",
                   [](eng::World&, Object& ball, eng::Collider2D&) { ball.SetActive(false); },
                   [](PhysicsWorld& p, const ContactLog& zone, Object*, Vec2) {
                     ExpectAllEnded(zone);
                     EXPECT_EQ(p.bodyCount(), 0u);
                   }},
        ChangeCase{"AddBodyToTheOther",
                   [](eng::World&, Object&, eng::Collider2D& other) {
                     other.object().AddComponent<eng::Rigidbody2D>().SetGravityScale(0);
                   },
                   [](PhysicsWorld& p, const ContactLog& zone, Object*, Vec2) {
                     EXPECT_EQ(p.bodyCount(), 2u);
                     EXPECT_GE(zone.Count("TriggerEnter"), 1);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling the very collider whose notification is running, from a component on its object.
TEST_F(PhysicsScene, DisablingTheNotifiedColliderInsideItsOwnNotification) {
  eng::Object& wall = Place("wall", {1, 0});
  AddBox(wall, {0.2f, 2});
  ContactLog& wallLog = Log(wall);
  eng::Object& ball = Place("ball", {0, 0});
  eng::CircleCollider2D& circle = AddCircle(ball, 0.25f);
  AddBody(ball).SetVelocity({10, 0});
  ContactLog& ballLog = Log(ball);
  ballLog.react = [&](const std::string& what, eng::Collider2D&) {
    if (what == "CollisionEnter") circle.SetEnabled(false);
  };
  Step(20);
  EXPECT_EQ(ballLog.Count("CollisionEnter"), 1);
  EXPECT_FALSE(circle.inSimulation());
  EXPECT_EQ(wallLog.Count("CollisionExit"), 1);
  // Nothing holds the ball any more: sent on, it passes where the wall is.
  ball.GetComponent<eng::Rigidbody2D>()->SetVelocity({10, 0});
  Step(20);
  EXPECT_GT(ball.transform().position().x, 1.5f);
}

TEST_F(PhysicsScene, SteppingFromInsideANotificationIsRefused) {
  auto scene = MakeBallInZone();
  scene.ballLog.react = [this](const std::string&, eng::Collider2D&) { physics.Step(0.02f); };
  eng::LogCapture capture;
  Step(2);
  EXPECT_TRUE(capture.Contains("inside a physics step"));
  EXPECT_EQ(scene.ballLog.Count("TriggerEnter"), 1);
}

}  // namespace
}  // namespace physics_test

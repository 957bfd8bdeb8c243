// Contact notifications: which pairs report, enter/stay/exit timing, collision data, and who is
// told when objects are disabled, deactivated or destroyed.
#include <cmath>

#include "physics_scene.h"

namespace physics_test {
namespace {

using eng::Vec2;

class Contacts : public PhysicsScene {};

// A solid circle glides through a static trigger box: one enter, a stay in every step while
// they overlap (the entering one included), one exit, on both objects, and no collision calls.
TEST_F(Contacts, TriggerStaysEveryStepWhileTouching) {
  eng::Object& zone = Place("zone", {0, 0});
  AddBox(zone, {1, 1}, true);
  ContactLog& zoneLog = Log(zone);
  eng::Object& ball = Place("ball", {-2, 0});
  AddCircle(ball, 0.25f);
  AddBody(ball).SetVelocity({5, 0});  // 0.1 a step
  ContactLog& ballLog = Log(ball);

  std::vector<std::uint64_t> overlapping;  // steps after which the shapes overlap
  for (int i = 0; i < 50; ++i) {
    Step();
    if (std::fabs(ball.transform().position().x) < 0.75f) overlapping.push_back(stepCount());
  }
  ASSERT_FALSE(overlapping.empty());
  for (ContactLog* log : {&zoneLog, &ballLog}) {
    SCOPED_TRACE(log->object().name());
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    ASSERT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_FALSE(log->Saw("Collision"));
    const std::uint64_t enter = log->Steps("TriggerEnter")[0];
    const std::uint64_t exit = log->Steps("TriggerExit")[0];
    // Box2D reports a touch one step after the step that made it.
    EXPECT_GE(enter, overlapping.front());
    EXPECT_LE(enter, overlapping.front() + 1);
    std::vector<std::uint64_t> expected;
    for (std::uint64_t s = enter; s < exit; ++s) expected.push_back(s);
    EXPECT_EQ(log->Steps("TriggerStay"), expected);
    EXPECT_GE(exit, overlapping.back() + 1);
  }
  EXPECT_EQ(zoneLog.entries.front().other, "ball");
  EXPECT_EQ(ballLog.entries.front().other, "zone");
}

// Which pairs of colliders report, and as what.
struct PairCase {
  const char* name;
  int bodyA;  // 0 static, 1 dynamic, 2 kinematic
  bool triggerA;
  int bodyB;
  bool triggerB;
  const char* expected;  // "Trigger", "Collision" or ""
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class PairKinds : public Contacts, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, ReportAsTheCommonEnginesDo) {
  const PairCase& c = GetParam();
  auto make = [&](const char* name, Vec2 pos, int body, bool trigger) -> ContactLog& {
    eng::Object& o = Place(name, pos);
    AddBox(o, {1, 1}, trigger);
    if (body == 1) AddBody(o);
    if (body == 2) AddBody(o).SetBodyType(eng::RigidbodyType2D::Kinematic);
    return Log(o);
  };
  ContactLog& a = make("a", {0, 0}, c.bodyA, c.triggerA);
  ContactLog& b = make("b", {0.5f, 0}, c.bodyB, c.triggerB);
  Step(3);
  for (ContactLog* log : {&a, &b}) {
    SCOPED_TRACE(log->object().name());
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(log->entries.empty());
    } else {
      EXPECT_EQ(log->Count(std::string(c.expected) + "Enter"), 1);
      EXPECT_FALSE(log->Saw(std::string(c.expected) == "Trigger" ? "Collision" : "Trigger"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairKinds,
    ::testing::Values(PairCase{"StaticSolidStaticTrigger", 0, false, 0, true, ""},
                      PairCase{"StaticTriggerStaticTrigger", 0, true, 0, true, ""},
                      PairCase{"DynamicSolidStaticTrigger", 1, false, 0, true, "Trigger"},
                      PairCase{"DynamicTriggerStaticSolid", 1, true, 0, false, "Trigger"},
                      PairCase{"DynamicTriggerStaticTrigger", 1, true, 0, true, "Trigger"},
                      PairCase{"DynamicSolidStaticSolid", 1, false, 0, false, "Collision"},
                      PairCase{"KinematicSolidStaticTrigger", 2, false, 0, true, ""},
                      PairCase{"KinematicSolidDynamicSolid", 2, false, 1, false, "Collision"}),
    [](const auto& info) { return std::string(info.param.name); });

// A ball dropped on the ground: it comes to rest on top, collision stays while it rests, and
// each side sees the other's collider with the normal pointing at itself.
TEST_F(Contacts, CollisionDataSeenFromBothSides) {
  eng::Object& ground = Place("ground", {0, -0.5f});
  AddBox(ground, {10, 1});
  ContactLog& groundLog = Log(ground);
  eng::Object& ball = Place("ball", {0, 2});
  AddCircle(ball, 0.5f);
  eng::Rigidbody2D& rb = AddBody(ball, 1);
  ContactLog& ballLog = Log(ball);
  Step(150);

  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
  ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
  EXPECT_EQ(ballLog.Count("CollisionExit"), 0);
  const std::uint64_t enter = ballLog.Steps("CollisionEnter")[0];
  EXPECT_EQ(ballLog.Count("CollisionStay"), int(stepCount() - enter + 1));

  const eng::Collision2D& fromBall = ballLog.entries.front().collision;
  EXPECT_EQ(&fromBall.gameObject(), &ground);
  EXPECT_EQ(fromBall.otherCollider, ball.GetComponent<eng::CircleCollider2D>());
  EXPECT_EQ(fromBall.rigidbody, nullptr);
  EXPECT_EQ(fromBall.otherRigidbody, &rb);
  EXPECT_GT(fromBall.relativeVelocity.y, 3.f);  // the ground comes up at the falling ball
  ASSERT_FALSE(fromBall.contacts.empty());
  EXPECT_NEAR(fromBall.contacts[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(fromBall.contacts[0].point.y, 0, 0.05f);

  const eng::Collision2D& fromGround = groundLog.entries.front().collision;
  EXPECT_EQ(&fromGround.gameObject(), &ball);
  EXPECT_EQ(fromGround.rigidbody, &rb);
  ASSERT_FALSE(fromGround.contacts.empty());
  EXPECT_NEAR(fromGround.contacts[0].normal.y, -1, 1e-4f);
}

// A small fast circle (20 units/s, 0.4 a step) at a static wall 0.02 thick: it must stop at
// the wall, never pass it, whichever detection mode it has.
TEST_F(Contacts, FastCircleDoesNotPassAThinStaticWall) {
  for (auto mode : {eng::CollisionDetectionMode2D::Continuous, eng::CollisionDetectionMode2D::Discrete}) {
    eng::World w;
    eng::Object& wall = w.CreateObject("wall");
    wall.transform().SetPosition(Vec2{1.01f, 0});
    wall.AddComponent<eng::BoxCollider2D>().SetSize({0.02f, 4});
    ContactLog& wallLog = wall.AddComponent<ContactLog>();
    eng::Object& bullet = w.CreateObject("bullet");
    bullet.transform().SetPosition(Vec2{-2, 0.3f});
    bullet.AddComponent<eng::CircleCollider2D>().SetRadius(0.05f);
    auto& rb = bullet.AddComponent<eng::Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetCollisionDetectionMode(mode);
    rb.SetVelocity({20, 0});
    float furthest = -2;
    for (int i = 0; i < 30; ++i) {
      w.Tick(eng::Time::kFixedDeltaTime);
      furthest = std::max(furthest, bullet.transform().position().x);
    }
    SCOPED_TRACE(mode == eng::CollisionDetectionMode2D::Continuous ? "continuous" : "discrete");
    EXPECT_LE(furthest, 1.0f - 0.05f + 0.02f);  // wall face at 1.0, radius 0.05, Box2D skin
    EXPECT_EQ(wallLog.Count("CollisionEnter"), 1);
  }
}

// Disabled components still hear contacts; the game guards them with its own flags.
TEST_F(Contacts, DisabledComponentsStillHearContacts) {
  auto scene = MakeBallInZone();
  scene.zoneLog.SetEnabled(false);
  Step(2);
  EXPECT_EQ(scene.zoneLog.Count("TriggerEnter"), 1);
}

// A destroyed object reads as gone at once: queries skip it; the other party gets its exit at
// the next step, the destroyed one hears nothing more.
TEST_F(Contacts, DestroyedObjectLeavesAndOnlyTheOtherHearsTheExit) {
  auto [zone, zoneLog, ball, ballLog] = MakeBallInZone();
  Step(2);
  ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
  int ballHeardAfter = 0;
  ballLog.react = [&ballHeardAfter](const std::string&, eng::Collider2D&) { ++ballHeardAfter; };

  world.Destroy(ball);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.2f, 0}, 0.1f)), std::vector<std::string>{"zone"});
  Step();  // the object is removed at the end of this frame
  EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
  EXPECT_EQ(zoneLog.entries.back().what, "TriggerExit");
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(ballHeardAfter, 0);
}

// Deactivating takes an object's colliders out of the simulation; reactivating brings them back.
TEST_F(Contacts, DeactivatedObjectLeavesAndComesBack) {
  auto [zone, zoneLog, ball, ballLog] = MakeBallInZone();
  Step(2);

  ball.SetActive(false);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.2f, 0}, 0.1f)), std::vector<std::string>{"zone"});
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
  EXPECT_EQ(ballLog.Count("TriggerExit"), 0);  // inactive objects are not told

  ball.SetActive(true);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.2f, 0}, 0.1f)), (std::vector<std::string>{"zone", "ball"}));
  Step(2);
  EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2);
  EXPECT_EQ(ballLog.Count("TriggerEnter"), 2);
}

// Turning a trigger solid while touching ends the trigger contact and begins a collision.
TEST_F(Contacts, TriggerFlagChangeWhileTouchingSwitchesTheKind) {
  eng::Object& zone = Place("zone", {0, 0});
  auto& box = AddBox(zone, {1, 1}, true);
  ContactLog& log = Log(zone);
  eng::Object& ball = Place("ball", {0, 0.7f});
  AddCircle(ball, 0.25f);
  AddBody(ball);
  Step(2);
  ASSERT_EQ(log.Count("TriggerEnter"), 1);
  box.SetTrigger(false);
  Step(2);
  EXPECT_EQ(log.Count("TriggerExit"), 1);
  EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Several steps run in one long frame, and the destroyed object is only removed at its end:
// it must leave the simulation at the next step all the same.
TEST_F(Contacts, DestroyedInsideAStepLeavesBeforeTheNextStepOfTheSameFrame) {
  auto [zone, zoneLog, ball, ballLog] = MakeBallInZone();
  ballLog.react = [this, &ball](const std::string&, eng::Collider2D&) { world.Destroy(ball); };
  const std::uint64_t before = stepCount();
  world.Tick(0.1f);  // five steps
  ASSERT_EQ(stepCount(), before + 5);
  ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
  ASSERT_EQ(zoneLog.Count("TriggerExit"), 1);
  EXPECT_EQ(zoneLog.Steps("TriggerExit")[0], zoneLog.Steps("TriggerEnter")[0] + 1);
  // The zone heard the enter before the ball's own handler destroyed it; the stay of that step
  // would be about a gone object.
  EXPECT_EQ(zoneLog.Count("TriggerStay"), 0);
}

// The world goes away while exits of removed colliders still wait for a step: nothing may be
// touched after it is freed (run under the sanitizers).
TEST(ContactsLifetime, WorldTornDownWithExitsPending) {
  for (bool shutdown : {false, true}) {
    eng::World world;
    eng::Object& zone = world.CreateObject("zone");
    zone.AddComponent<eng::BoxCollider2D>().SetTrigger(true);
    zone.AddComponent<ContactLog>();
    eng::Object& ball = world.CreateObject("ball");
    ball.AddComponent<eng::CircleCollider2D>().SetRadius(0.2f);
    ball.AddComponent<eng::Rigidbody2D>().SetGravityScale(0);
    world.Tick(eng::Time::kFixedDeltaTime);
    world.Tick(eng::Time::kFixedDeltaTime);
    ASSERT_EQ(zone.GetComponent<ContactLog>()->Count("TriggerEnter"), 1);
    world.Destroy(ball);
    world.Tick(0.001f);  // no step; the ball is removed at the end of the frame
    if (shutdown) world.Shutdown();
  }
}

}  // namespace
}  // namespace physics_test

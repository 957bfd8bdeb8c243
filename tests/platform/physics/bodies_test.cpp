// Bodies: forces and impulses with the common engines' mass, gravity, kinematic switches,
// bodies added and removed at run time, rotation lock, interpolation, teleports by code.
#include <cmath>

#include "physics_scene.h"

namespace physics_test {
namespace {

using eng::Vec2;

class Bodies : public PhysicsScene {};

struct ForceCase {
  Vec2 force;
  float mass;
  bool bigShape;  // mass does not come from the shape's area
  friend void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << "F=(" << c.force.x << ", " << c.force.y << ") m=" << c.mass << (c.bigShape ? " big" : " small");
  }
};

class ForceMass : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

// A force acts over one physics step: Δv = F × 0.02 / m, exactly, whatever the body's size.
TEST_P(ForceMass, ForceChangesVelocityByForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  eng::Object& o = Place("ball", {0, 0});
  if (c.bigShape) AddBox(o, {3, 2});
  else AddCircle(o, 0.1f);
  eng::Rigidbody2D& rb = AddBody(o);
  if (c.mass != 1) rb.SetMass(c.mass);
  rb.AddForce(c.force);
  Step();
  const Vec2 expected = c.force * eng::Time::kFixedDeltaTime / c.mass;
  EXPECT_EQ(rb.velocity().x, expected.x);
  EXPECT_EQ(rb.velocity().y, expected.y);
  Step();  // the force was used up by that one step
  EXPECT_EQ(rb.velocity().x, expected.x);
  EXPECT_EQ(rb.velocity().y, expected.y);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceMass,
                         ::testing::Values(ForceCase{{10, 0}, 1, false}, ForceCase{{10, 0}, 1, true},
                                           ForceCase{{3.7f, -12.5f}, 1, false}, ForceCase{{80, 160}, 2, true},
                                           ForceCase{{-55.5f, 7}, 0.5f, false}));

TEST_F(Bodies, ImpulseChangesVelocityAtOnceAndKinematicBodiesIgnoreBoth) {
  eng::Object& o = Place("ball", {0, 0});
  AddCircle(o, 0.3f);
  eng::Rigidbody2D& rb = AddBody(o);
  rb.SetMass(4);
  rb.AddForce({8, -2}, eng::ForceMode2D::Impulse);
  EXPECT_EQ(rb.velocity(), (Vec2{2, -0.5f}));
  Step();
  EXPECT_EQ(rb.velocity(), (Vec2{2, -0.5f}));

  rb.SetBodyType(eng::RigidbodyType2D::Kinematic);
  rb.AddForce({100, 0});
  rb.AddForce({100, 0}, eng::ForceMode2D::Impulse);
  Step();
  EXPECT_EQ(rb.velocity(), Vec2{});
}

TEST_F(Bodies, GravityScalesPerBody) {
  EXPECT_EQ(physics.gravity(), (Vec2{0, -9.81f}));
  eng::Object& a = Place("a", {0, 0});
  eng::Rigidbody2D& full = AddBody(a, 1);
  eng::Object& b = Place("b", {5, 0});
  eng::Rigidbody2D& none = AddBody(b, 0);
  eng::Object& c = Place("c", {10, 0});
  eng::Rigidbody2D& half = AddBody(c, 0.5f);
  Step(10);
  EXPECT_NEAR(full.velocity().y, -9.81f * 0.2f, 1e-4f);
  EXPECT_EQ(none.velocity().y, 0.f);
  EXPECT_NEAR(half.velocity().y, -9.81f * 0.1f, 1e-4f);
  EXPECT_LT(a.transform().position().y, -0.1f);
  EXPECT_EQ(b.transform().position().y, 0.f);
}

// A falling body made kinematic stops at once and stays; given a velocity it moves steadily
// without gravity; made dynamic again it falls.
TEST_F(Bodies, KinematicSwitchStopsTheFall) {
  eng::Object& o = Place("ball", {0, 10});
  AddCircle(o, 0.3f);
  eng::Rigidbody2D& rb = AddBody(o, 1);
  Step(10);
  ASSERT_LT(rb.velocity().y, -1.f);

  rb.SetBodyType(eng::RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb.velocity(), Vec2{});
  const float y = o.transform().position().y;
  Step(20);
  EXPECT_EQ(o.transform().position().y, y);
  EXPECT_EQ(rb.velocity(), Vec2{});

  rb.SetVelocity({1, 0});
  Step(10);
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5f);
  EXPECT_EQ(o.transform().position().y, y);

  rb.SetBodyType(eng::RigidbodyType2D::Dynamic);
  Step(5);
  EXPECT_LT(o.transform().position().y, y);
  EXPECT_LT(rb.velocity().y, 0.f);
}

// A body added at run time carries the object's colliders; removed, it leaves them static
// where the object stopped, following the transform again.
TEST_F(Bodies, BodyAddedAndRemovedAtRunTime) {
  eng::Object& o = Place("bubble", {0, 0}, 17);
  AddBox(o, {0.5f, 0.5f}, true);
  auto shapes = [this] {
    std::vector<eng::ColliderShape> out;
    physics.ForEachColliderShape([&out](const eng::ColliderShape& s) { out.push_back(s); });
    return out;
  };
  ASSERT_EQ(shapes().size(), 1u);
  EXPECT_FALSE(shapes()[0].onBody);

  eng::Rigidbody2D& rb = AddBody(o);
  rb.SetVelocity({10, 0});
  EXPECT_TRUE(shapes()[0].onBody);
  Step(10);
  EXPECT_NEAR(o.transform().position().x, 2.f, 1e-4f);
  EXPECT_EQ(Names(physics.OverlapCircleAll({2, 0}, 0.1f)), std::vector<std::string>{"bubble"});

  world.Destroy(rb);
  Step(5);
  EXPECT_EQ(physics.bodyCount(), 0u);
  ASSERT_EQ(shapes().size(), 1u);
  EXPECT_FALSE(shapes()[0].onBody);
  const float x = o.transform().position().x;
  EXPECT_NEAR(x, 2.f, 1e-4f);
  EXPECT_EQ(Names(physics.OverlapCircleAll({x, 0}, 0.1f)), std::vector<std::string>{"bubble"});

  o.transform().SetPosition(Vec2{-3, 1});
  Step();
  EXPECT_EQ(Names(physics.OverlapCircleAll({-3, 1}, 0.1f)), std::vector<std::string>{"bubble"});
}

// Code moving the object (or its parent) puts the body there; it keeps its velocity.
TEST_F(Bodies, TransformMovedByCodeTeleportsTheBody) {
  eng::Object& parent = Place("camera", {0, 0});
  eng::Object& o = Place("bubble", {0, 0}, 0, &parent);
  AddCircle(o, 0.3f);
  eng::Rigidbody2D& rb = AddBody(o);
  rb.SetVelocity({5, 0});
  Step();
  parent.transform().SetPosition(Vec2{0, 3});
  Step();
  EXPECT_NEAR(rb.position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(rb.position().y, 3.f, 1e-5f);
  EXPECT_EQ(rb.velocity(), (Vec2{5, 0}));
  EXPECT_NEAR(o.transform().localPosition().y, 0.f, 1e-5f);
}

TEST_F(Bodies, FrozenRotationKeepsTheAngle) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    eng::Object& o = Place("box", {frozen ? 5.f : 0.f, 0});
    AddBox(o, {1, 1});
    eng::Rigidbody2D& rb = AddBody(o);
    rb.SetFreezeRotation(frozen);
    rb.SetAngularVelocity(90);
    Step(10);
    if (frozen) {
      EXPECT_EQ(o.transform().rotation(), 0.f);
    } else {
      EXPECT_NEAR(o.transform().rotation(), 18.f, 0.01f);
      EXPECT_NEAR(rb.angularVelocity(), 90.f, 0.01f);
    }
  }
}

// With interpolation the transform shows a pose between the last two steps in frames that fall
// between steps; the body's own position is the last step's.
TEST_F(Bodies, InterpolationShowsPosesBetweenSteps) {
  eng::Object& smooth = Place("smooth", {0, 0});
  eng::Rigidbody2D& rbSmooth = AddBody(smooth);
  rbSmooth.SetInterpolation(eng::RigidbodyInterpolation2D::Interpolate);
  rbSmooth.SetVelocity({10, 0});
  eng::Object& plain = Place("plain", {0, 1});
  eng::Rigidbody2D& rbPlain = AddBody(plain);
  rbPlain.SetVelocity({10, 0});
  int between = 0;
  for (int i = 0; i < 30; ++i) {
    world.Tick(1 / 60.f);
    const float shown = smooth.transform().position().x;
    EXPECT_LE(shown, rbSmooth.position().x + 1e-6f);
    EXPECT_GE(shown, rbSmooth.position().x - 0.2f - 1e-6f);  // not behind the step before
    between += shown < rbSmooth.position().x - 1e-4f;
    EXPECT_EQ(plain.transform().position().x, rbPlain.position().x);
  }
  EXPECT_GT(between, 10);
  EXPECT_EQ(rbSmooth.position().x, rbPlain.position().x);  // same simulation underneath
}

}  // namespace
}  // namespace physics_test

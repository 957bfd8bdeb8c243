// Static colliders and their transforms: they follow code moves of the object or any parent
// when the simulation next runs (queries in between see the old place), their size follows the
// lossy scale, shape changes apply at once, and the debug walk shows what the simulation holds.
#include <algorithm>
#include <cmath>
#include <functional>

#include "physics_scene.h"

namespace physics_test {
namespace {

using eng::Vec2;

class StaticColliders : public PhysicsScene {
 protected:
  // A field container with three cells, like the grid inside "-Meshes".
  void SetUp() override {
    field = &Place("-Meshes", {0, 0});
    for (int c = 0; c < 3; ++c) AddBox(Place("cell" + std::to_string(c), {c * 0.67f, 5.2f}, 10, field), {0.6f, 0.5f}, true);
  }
  std::vector<std::string> CellsAt(Vec2 p) { return Names(physics.OverlapCircleAll(p, 0.1f, 1024)); }
  eng::Object* field = nullptr;
};

TEST_F(StaticColliders, FollowAMovedParentWhenTheSimulationNextRuns) {
  field->transform().SetPosition(Vec2{0, -0.58f});
  EXPECT_EQ(CellsAt({0.67f, 5.2f}), std::vector<std::string>{"cell1"});  // old place until the step
  EXPECT_TRUE(CellsAt({0.67f, 5.2f - 0.58f}).empty());
  Step();
  EXPECT_TRUE(CellsAt({0.67f, 5.2f}).empty());
  EXPECT_EQ(CellsAt({0.67f, 5.2f - 0.58f}), std::vector<std::string>{"cell1"});
  // Scrolling over several frames: each step finds them where the container is.
  for (int i = 1; i <= 5; ++i) {
    field->transform().SetPosition(Vec2{0, -0.58f + 0.1f * float(i)});
    Step();
    EXPECT_EQ(CellsAt({1.34f, 5.2f - 0.58f + 0.1f * float(i)}), std::vector<std::string>{"cell2"});
  }
}

TEST_F(StaticColliders, FollowParentRotationAndScale) {
  field->transform().SetRotation(90);
  field->transform().SetLocalScale({2, 2, 1});
  Step();
  // (0.67, 5.2) turned a quarter anticlockwise and doubled: (−10.4, 1.34).
  EXPECT_EQ(CellsAt({-10.4f, 1.34f}), std::vector<std::string>{"cell1"});
  // Cell 1's box is now 1.2 × 1.0, its long side along y: 0.55 off centre in y is inside.
  EXPECT_EQ(CellsAt({-10.4f, 1.34f + 0.55f}), std::vector<std::string>{"cell1"});
  EXPECT_TRUE(CellsAt({-10.4f + 0.65f, 1.34f}).empty());
}

// After steps in which nothing moved, a change anywhere up a collider's chain (a move, turn or
// scale of any ancestor, a new parent) still moves it at the next step; writing the place it
// already has moves nothing.
TEST_F(StaticColliders, FollowAChangeAnywhereUpTheChainAfterQuietSteps) {
  struct Chain {
    eng::Object &outer, &inner, &other;
  };
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    Vec2 now;  // where the cell is found after the change (it starts at (1, 1))
  };
  const Case cases[] = {
      {"outer moved", [](Chain& c) { c.outer.transform().SetPosition(Vec2{2, 0}); }, {3, 1}},
      {"outer moved locally", [](Chain& c) { c.outer.transform().SetLocalPosition({0, 2, 0}); }, {1, 3}},
      {"inner turned", [](Chain& c) { c.inner.transform().SetRotation(90); }, {-1, 1}},
      {"outer scaled", [](Chain& c) { c.outer.transform().SetLocalScale({2, 2, 1}); }, {2, 2}},
      {"inner re-parented", [](Chain& c) { c.inner.transform().SetParent(&c.other.transform(), false); }, {4, 1}},
      {"outer given its own place", [](Chain& c) { c.outer.transform().SetPosition(Vec2{0, 0}); }, {1, 1}},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string tag = std::to_string(n++);
    Chain chain{Place("outer" + tag, {0, 0}), Place("inner" + tag, {0, 0}), Place("other" + tag, {3, 0})};
    chain.inner.transform().SetParent(&chain.outer.transform(), false);
    eng::Object& cell = Place("chained" + tag, {1, 1}, 10, &chain.inner);
    AddBox(cell, {0.5f, 0.5f}, true);
    Step(3);
    k.change(chain);
    Step();
    EXPECT_EQ(CellsAt(k.now), std::vector<std::string>{"chained" + tag});
    if (k.now != Vec2{1, 1}) {
      EXPECT_TRUE(CellsAt({1, 1}).empty());
    }
    world.Destroy(chain.outer);
    world.Destroy(chain.other);
    Step();
  }
}

TEST_F(StaticColliders, ShapeChangesApplyAtOnce) {
  auto* box = field->transform().GetChild(0).object().GetComponent<eng::BoxCollider2D>();
  EXPECT_TRUE(CellsAt({-0.5f, 5.2f}).empty());
  box->SetSize({1.25f, 0.85f});
  EXPECT_EQ(CellsAt({-0.5f, 5.2f}), std::vector<std::string>{"cell0"});
  box->SetSize({0.85f, 0.85f});
  box->SetOffset({-0.2f, 0});  // now spans −0.625 … 0.225
  EXPECT_EQ(CellsAt({-0.6f, 5.2f}), std::vector<std::string>{"cell0"});
  EXPECT_EQ(CellsAt({0.35f, 5.2f}), std::vector<std::string>{"cell1"});
  box->SetEnabled(false);
  EXPECT_TRUE(CellsAt({-0.2f, 5.2f}).empty());
  box->SetEnabled(true);
  EXPECT_EQ(CellsAt({-0.2f, 5.2f}), std::vector<std::string>{"cell0"});
}

// A static trigger moved by code onto a resting body begins a contact in that step.
TEST_F(StaticColliders, MovedOntoABodyTheyStartTouching) {
  eng::Object& ball = Place("ball", {5, 5.2f});
  AddCircle(ball, 0.3f);
  AddBody(ball);
  ContactLog& log = Log(ball);
  Step(2);
  EXPECT_TRUE(log.entries.empty());
  field->transform().SetPosition(Vec2{5 - 0.67f, 0});
  Step();
  ASSERT_EQ(log.Count("TriggerEnter"), 1);
  EXPECT_EQ(log.entries[0].other, "cell1");
  EXPECT_EQ(log.entries[0].step, stepCount());
}

TEST_F(StaticColliders, DebugWalkShowsWorldShapes) {
  eng::Object& ball = Place("ball", {1, 2}, 9);
  AddCircle(ball, 0.5f).SetOffset({0.2f, 0});
  ball.transform().SetLocalScale({1.5f, 0.5f, 1});
  AddBody(ball);
  field->transform().SetRotation(90);
  Step();
  std::vector<eng::ColliderShape> shapes;
  physics.ForEachColliderShape([&](const eng::ColliderShape& s) { shapes.push_back(s); });
  ASSERT_EQ(shapes.size(), 4u);
  const eng::ColliderShape& cell0 = shapes[0];
  EXPECT_EQ(cell0.kind, eng::ShapeKind::Box);
  EXPECT_TRUE(cell0.isTrigger);
  EXPECT_EQ(cell0.layer, 10);
  EXPECT_FALSE(cell0.onBody);
  EXPECT_NEAR(cell0.center.x, -5.2f, 1e-5f);
  // Turned a quarter: the 0.6 × 0.5 box spans 0.5 in x and 0.6 in y.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vec2 p : cell0.corners) {
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxX - minX, 0.5f, 1e-5f);
  EXPECT_NEAR(maxY - minY, 0.6f, 1e-5f);
  const eng::ColliderShape& circle = shapes[3];
  EXPECT_EQ(circle.kind, eng::ShapeKind::Circle);
  EXPECT_TRUE(circle.onBody);
  EXPECT_EQ(circle.layer, 9);
  EXPECT_NEAR(circle.radius, 0.75f, 1e-6f);             // the larger scale
  EXPECT_NEAR(circle.center.x, 1 + 0.2f * 1.5f, 1e-5f);  // the offset scales too
}

}  // namespace
}  // namespace physics_test

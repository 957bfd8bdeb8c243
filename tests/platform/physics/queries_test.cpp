// Queries: layer masks, the exact overlap test and its stable order, ray and line casts sorted
// by distance, rays that start inside a collider, degenerate and very long rays.
#include <algorithm>
#include <cmath>
#include <random>

#include "physics_scene.h"
#include "platform/physics/physics2d.h"

namespace physics_test {
namespace {

using eng::LayerMask;
using eng::Layers;
using eng::Vec2;

class Queries : public PhysicsScene {
 protected:
  void AskRunsOfOverlapQueries(bool far);
};

struct MaskCase {
  const char* name;
  LayerMask mask;
  std::vector<std::string> expected;
  friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
};

class LayerMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {
 protected:
  // Four colliders in a row on layers 9, 10, 17 and "Ignore Raycast", created out of order.
  void SetUp() override {
    AddBox(Place("mesh", {2, 0}, 10), {1, 1}, true);
    AddCircle(Place("ball", {0, 0}, 9), 0.4f);
    AddBox(Place("ignored", {6, 0}, eng::layers::kIgnoreRaycast), {1, 1});
    AddCircle(Place("newball", {4, 0}, 17), 0.4f, true);
  }
};

TEST_P(LayerMasks, QueriesReturnOnlyTheMaskedLayers) {
  const MaskCase& c = GetParam();
  std::vector<std::string> sortedExpected = c.expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  auto overlap = Names(physics.OverlapCircleAll({3, 0}, 5, c.mask));
  std::sort(overlap.begin(), overlap.end());
  EXPECT_EQ(overlap, sortedExpected);
  // Ray and line hits come in x order, which c.expected is written in.
  EXPECT_EQ(Names(physics.RaycastAll({-1, 0}, {1, 0}, 100, c.mask)), c.expected);
  EXPECT_EQ(Names(physics.LinecastAll({-1, 0}, {8, 0}, c.mask)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerMasks,
    ::testing::Values(MaskCase{"BallOnly", 512, {"ball"}},
                      MaskCase{"MeshOnly", 1024, {"mesh"}},
                      MaskCase{"AllButMesh", ~LayerMask(1024), {"ball", "newball", "ignored"}},
                      MaskCase{"ByName", Layers::GetMask({"Ball", "NewBall"}), {"ball", "newball"}},
                      MaskCase{"Default", eng::kDefaultRaycastLayers, {"ball", "mesh", "newball"}},
                      MaskCase{"Nothing", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, LayerChangeIsSeenByQueriesAtOnce) {
  eng::Object& o = Place("bubble", {0, 0}, 17);
  AddCircle(o, 0.3f);
  EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, 0.1f, 512).empty());
  o.SetLayer(9);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 0.1f, 512)), std::vector<std::string>{"bubble"});
}

// The exact shape decides, not Box2D's padded box: near a box corner, along the diagonal.
TEST_F(Queries, OverlapCircleTestsTheExactShape) {
  AddBox(Place("box", {0, 0}), {1, 1});
  AddCircle(Place("circle", {5, 0}), 0.5f);
  const float d = 0.05f;  // gap beyond each shape, well inside Box2D's 0.1 padding
  const float diag = 0.5f + (0.1f + d) / std::sqrt(2.f);
  EXPECT_TRUE(physics.OverlapCircleAll({diag, diag}, 0.1f).empty());
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.5f + 0.09f, 0}, 0.1f)), std::vector<std::string>{"box"});
  EXPECT_TRUE(physics.OverlapCircleAll({5 + 0.5f + 0.1f + d, 0}, 0.1f).empty());
  EXPECT_EQ(Names(physics.OverlapCircleAll({5 + 0.5f + 0.09f, 0}, 0.1f)), std::vector<std::string>{"circle"});
}

// Results come in collider creation order, whatever the places or the tree's inner order.
TEST_F(Queries, OverlapCircleOrderIsCreationOrder) {
  const std::vector<std::string> names{"e", "b", "d", "a", "c", "f"};
  const float xs[] = {0.4f, -0.3f, 0.1f, -0.5f, 0.2f, 0.f};
  for (std::size_t i = 0; i < names.size(); ++i) AddCircle(Place(names[i], {xs[i], float(i) * 0.1f}), 0.2f);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0.25f}, 1)), names);
  Step(3);
  EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0.25f}, 1)), names);
  EXPECT_EQ(physics.OverlapCircle({0, 0.25f}, 1)->object().name(), "e");
}

// Boxes along a line, created out of order: hits come nearest first, with the entry points and
// the face normals; the line the other way gives the other order.
TEST_F(Queries, LinecastHitsComeNearestFirst) {
  const float xs[] = {3, -2, 5, 0, 1.5f};
  for (float x : xs) AddBox(Place("x" + std::to_string(int(x * 10)), {x, 0}), {0.5f, 0.5f}, x == 0);
  auto hits = physics.LinecastAll({-5, 0}, {8, 0});
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"x-20", "x0", "x15", "x30", "x50"}));
  ASSERT_EQ(hits.size(), 5u);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const float face = std::vector<float>{-2, 0, 1.5f, 3, 5}[i] - 0.25f;
    EXPECT_NEAR(hits[i].point.x, face, 1e-5f);
    EXPECT_NEAR(hits[i].distance, face + 5, 1e-5f);
    EXPECT_NEAR(hits[i].fraction, (face + 5) / 13, 1e-6f);
    EXPECT_EQ(hits[i].normal, (Vec2{-1, 0}));
  }
  EXPECT_EQ(Names(physics.LinecastAll({8, 0}, {-5, 0})), (std::vector<std::string>{"x50", "x30", "x15", "x0", "x-20"}));
  EXPECT_EQ(physics.Linecast({8, 0}, {-5, 0}).object()->name(), "x50");
  EXPECT_FALSE(physics.Linecast({8, 1}, {-5, 1}));
}

// A cast that starts inside a collider reports it first, at distance 0, with the normal
// against the direction (Box2D alone would not report it at all).
TEST_F(Queries, RayStartingInsideReportsThatColliderFirst) {
  AddCircle(Place("around", {0, 0}), 1);
  AddBox(Place("ahead", {3, 0}), {1, 1});
  for (Vec2 origin : {Vec2{0, 0}, Vec2{0.5f, 0.3f}}) {
    auto hits = physics.RaycastAll(origin, {2, 0}, 10);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"around", "ahead"}));
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[0].point, origin);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
  }
  auto inBox = physics.LinecastAll({3, 0.2f}, {-5, 0.2f});
  EXPECT_EQ(Names(inBox), (std::vector<std::string>{"ahead", "around"}));
  EXPECT_EQ(inBox[0].distance, 0.f);
}

TEST_F(Queries, ZeroLengthCastsReportOnlyWhatHoldsTheOrigin) {
  AddCircle(Place("around", {0, 0}), 1);
  AddBox(Place("elsewhere", {3, 0}), {1, 1});
  EXPECT_EQ(Names(physics.LinecastAll({0.2f, 0}, {0.2f, 0})), std::vector<std::string>{"around"});
  EXPECT_EQ(Names(physics.RaycastAll({0.2f, 0}, {0, 0}, 10)), std::vector<std::string>{"around"});
  EXPECT_EQ(Names(physics.RaycastAll({0.2f, 0}, {1, 0}, 0)), std::vector<std::string>{"around"});
  EXPECT_TRUE(physics.LinecastAll({5, 5}, {5, 5}).empty());
}

// The aim line casts 10000 units and an unbounded ray casts far: distances stay exact.
TEST_F(Queries, LongRaysKeepAccurateDistances) {
  AddCircle(Place("far", {0, 40}), 0.335f);
  AddBox(Place("near", {0, 7.25f}), {6, 0.5f});
  for (float length : {10000.f, eng::kInfiniteDistance}) {
    auto hits = physics.RaycastAll({0, -4.6f}, {0, 1}, length);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "far"}));
    EXPECT_NEAR(hits[0].distance, 7.f + 4.6f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 40 - 0.335f + 4.6f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.y, -1, 1e-5f);
  }
  // From above the box, aimed a little off the circle's centre.
  const Vec2 dir{std::sin(0.005f), std::cos(0.005f)};
  auto hit = physics.Raycast({0, 8}, dir, 10000, Layers::Mask(0));
  ASSERT_TRUE(hit);
  EXPECT_LT(Vec2::Distance(hit.point, {0, 40}), 0.335f + 1e-4f);
  EXPECT_GT(Vec2::Distance(hit.point, {0, 40}), 0.335f - 1e-4f);
}

TEST_F(Queries, QueriesSeeTriggersAndStaticHelpersReachTheSameWorld) {
  AddBox(Place("cell", {1, 1}, 10), {0.6f, 0.6f}, true);
  EXPECT_EQ(Names(eng::Physics2D::OverlapCircleAll(world, {1, 1}, 0.2f, 1024)), std::vector<std::string>{"cell"});
  EXPECT_EQ(eng::Physics2D::Raycast(world, {1, -5}, {0, 1}, 100, 1024).object()->name(), "cell");
  EXPECT_EQ(eng::Physics2D::Linecast(world, {-5, 1}, {5, 1}, 1024).object()->name(), "cell");
  EXPECT_EQ(eng::Physics2D::OverlapCircle(world, {1, 1}, 0.2f, 512), nullptr);
}

// The single cast stops looking once nothing nearer can come; its answer must still be the
// full cast's first hit: nearest, then the earliest created among hits at the same distance
// (twins at one place, a ray starting inside, a layer the mask leaves out, rays cast far).
TEST_F(Queries, SingleCastsGiveTheFirstHitOfTheFullCast) {
  std::mt19937 rng(19);
  std::uniform_real_distribution<float> pos(-6, 6), size(0.1f, 1.2f), turn(-3.1416f, 3.1416f);
  for (int i = 0; i < 120; ++i) {
    const Vec2 at{pos(rng), pos(rng)};
    const int layer = i % 7 == 0 ? 9 : 0;
    if (i % 2) AddCircle(Place("c" + std::to_string(i), at, layer), size(rng) / 2);
    else AddBox(Place("b" + std::to_string(i), at, layer), {size(rng), size(rng)}, i % 4 == 0);
    if (i % 10 == 0) AddCircle(Place("twin" + std::to_string(i), at, layer), 0.3f);
  }
  AddCircle(Place("twinA", {8, 0}), 0.4f);
  AddCircle(Place("twinB", {8, 0}), 0.4f);
  auto same = [](const eng::RaycastHit2D& a, const eng::RaycastHit2D& b) {
    return a.collider == b.collider && a.distance == b.distance && a.point == b.point && a.normal == b.normal &&
           a.fraction == b.fraction;
  };
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Vec2 from{pos(rng) * 1.5f, pos(rng) * 1.5f};
    const float a = turn(rng);
    const Vec2 dir{std::cos(a), std::sin(a)};
    const LayerMask mask = i % 3 == 0 ? LayerMask(Layers::Mask(0)) : eng::kDefaultRaycastLayers;
    for (float length : {3.f, 25.f, 10000.f, eng::kInfiniteDistance}) {
      const auto all = physics.RaycastAll(from, dir, length, mask);
      const auto one = physics.Raycast(from, dir, length, mask);
      ASSERT_EQ(bool(one), !all.empty()) << "ray " << i;
      if (all.empty()) continue;
      ++hits;
      EXPECT_TRUE(same(one, all.front())) << "ray " << i << ": " << one.collider->object().name() << " instead of "
                                          << all.front().collider->object().name();
    }
    const Vec2 to = from + dir * 9.f;
    const auto lineAll = physics.LinecastAll(from, to, mask);
    const auto line = physics.Linecast(from, to, mask);
    ASSERT_EQ(bool(line), !lineAll.empty());
    if (line) {
      EXPECT_TRUE(same(line, lineAll.front())) << "line " << i;
    }
  }
  EXPECT_GT(hits, 800);  // the rays do hit things, near and far
  EXPECT_EQ(physics.Raycast({20, 0}, {-1, 0}, 100).collider->object().name(), "twinA");
  const auto twins = Names(physics.RaycastAll({20, 0}, {-1, 0}, 100));
  ASSERT_GE(twins.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(twins.begin(), twins.begin() + 2), (std::vector<std::string>{"twinA", "twinB"}));
}

// After a change the world answers area queries from Box2D's tree; a long run of them at one
// state switches to a grid of the shapes' boxes. Both must give the same colliders in the same
// order: here the same query is asked right after a change and again once the run has
// switched, over a seeded scene of bubbles, boxes, a long wall and a moving body. With a
// collider far off (far) the grid's cells must be made wider to cover the scene.
void Queries::AskRunsOfOverlapQueries(bool far) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> pos(-8, 8), size(0.05f, 1.4f), reach(0, 1.5f);
  for (int i = 0; i < 150; ++i) {
    const Vec2 at{pos(rng), pos(rng)};
    if (i % 3) AddCircle(Place("c" + std::to_string(i), at, i % 5), size(rng) / 2, i % 7 == 0);
    else AddBox(Place("b" + std::to_string(i), at, i % 5), {size(rng), size(rng)});
  }
  AddBox(Place("wall", {0, -9}), {200, 0.5f});
  AddBox(Place("post", {7.5f, 0}), {0.3f, 3});  // taller than a cell
  if (far) AddCircle(Place("far", {4000, -3000}), 0.5f);
  eng::Object& mover = Place("mover", {0, 0});
  AddCircle(mover, 0.4f);
  AddBody(mover).SetVelocity({3, 1});
  Step();
  int nonEmpty = 0;
  for (int i = 0; i < 60; ++i) {
    const Vec2 c = i == 59 && far ? Vec2{4000.2f, -3000} : Vec2{pos(rng), i % 10 == 0 ? -9.f : pos(rng)};
    const float r = i % 13 == 0 ? 0.f : i % 17 == 0 ? 40.f : reach(rng);
    const auto first = Names(physics.OverlapCircleAll(c, r));  // right after a step: the tree
    for (int k = 0; k < 100; ++k) physics.OverlapCircleAll({pos(rng), pos(rng)}, reach(rng));
    EXPECT_EQ(Names(physics.OverlapCircleAll(c, r)), first) << "query " << i;
    nonEmpty += !first.empty();
    Step();  // the mover moves: the next query is asked of the tree again
  }
  EXPECT_GT(nonEmpty, 30);
}

TEST_F(Queries, LongRunsOfOverlapQueriesGiveTheSameAnswers) { AskRunsOfOverlapQueries(false); }
TEST_F(Queries, LongRunsOfOverlapQueriesOverAWideSceneGiveTheSameAnswers) { AskRunsOfOverlapQueries(true); }

// The collision matrix: a falling ball on an ignored layer passes through the floor; layers
// that collide again make it land.
TEST_F(Queries, LayerMatrixDecidesContacts) {
  physics.IgnoreLayerCollision(13, 9);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 13));
  EXPECT_EQ(physics.GetLayerCollisionMask(13) & Layers::Mask(9), 0u);
  EXPECT_NE(physics.GetLayerCollisionMask(13) & Layers::Mask(10), 0u);
  AddBox(Place("floor", {0, 0}, 9), {10, 1});
  eng::Object& falling = Place("falling", {0, 1}, 13);
  AddCircle(falling, 0.3f);
  AddBody(falling, 1);
  ContactLog& log = Log(falling);
  Step(40);
  EXPECT_LT(falling.transform().position().y, -1.f);
  EXPECT_TRUE(log.entries.empty());

  physics.IgnoreLayerCollision(13, 9, false);
  falling.transform().SetPosition(Vec2{0, 1});
  falling.GetComponent<eng::Rigidbody2D>()->SetVelocity({});
  Step(60);
  EXPECT_NEAR(falling.transform().position().y, 0.8f, 0.02f);
  EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

// An object moved to an ignored layer while touching: the contact ends at the next step.
TEST_F(Queries, LayerChangeWhileTouchingRefilters) {
  physics.IgnoreLayerCollision(13, 9);
  eng::Object& zone = Place("zone", {0, 0}, 9);
  AddBox(zone, {2, 2}, true);
  ContactLog& log = Log(zone);
  eng::Object& ball = Place("ball", {0, 0}, 17);
  AddCircle(ball, 0.3f);
  AddBody(ball);
  Step(3);
  ASSERT_EQ(log.Count("TriggerEnter"), 1);
  ball.SetLayer(13);
  Step(2);
  EXPECT_EQ(log.Count("TriggerExit"), 1);
  ball.SetLayer(17);
  Step(2);
  EXPECT_EQ(log.Count("TriggerEnter"), 2);
}

}  // namespace
}  // namespace physics_test

// RaycastFirst and LinecastFirst: the first hit of RaycastAll's (LinecastAll's) list that a test
// takes, and whether a hit comes before it, on a crowded scene (a grid of bubbles and boxes,
// turned boxes, long walls, two colliders in one place, colliders moved by a body and by code)
// over many seeded rays: short and long, from inside shapes, along the grid's rows.
#include <cmath>
#include <random>

#include "physics_scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace physics_test {
namespace {

using eng::RaycastHit2D;
using eng::Vec2;

struct TakeCase {
  const char* name;
  std::function<bool(const RaycastHit2D&)> takes;
  int minTaken, minPassedOver;  // how often the seeded rays give each answer at least
  friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};

class FirstHit : public PhysicsScene, public ::testing::WithParamInterface<TakeCase> {
 protected:
  void SetUp() override {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> turn(0, 90);
    // A field of alternating bubbles and boxes on layers 9 and 10, a few boxes turned.
    for (int row = 0; row < 14; ++row)
      for (int col = 0; col < 11; ++col) {
        const Vec2 at{-3.5f + 0.7f * float(col) + (row % 2 ? 0.35f : 0.f), 1.f + 0.6f * float(row)};
        const bool round = (row + col) % 2 == 0;
        eng::Object& o = Place(round ? "bubble" : "box", at, round ? 9 : 10);
        if (round) {
          AddCircle(o, 0.3f);
        } else {
          AddBox(o, {0.69f, 0.47f}, col % 3 == 0);
          if (col % 4 == 1) o.transform().SetRotation(turn(rng));
        }
      }
    AddBox(Place("leftWall", {-4.2f, 5}), {0.5f, 40});
    AddBox(Place("rightWall", {4.2f, 5}), {0.5f, 40});
    AddBox(Place("top", {0, 10.5f}), {9, 0.5f});
    // Two colliders in one place: equally near, the earlier created comes first.
    AddCircle(Place("twinA", {0, -1}), 0.3f);
    AddCircle(Place("twinB", {0, -1}), 0.3f);
    // A falling body and a static collider moved by code after a step.
    eng::Object& falling = Place("falling", {1.5f, 4.2f});
    AddCircle(falling, 0.25f);
    AddBody(falling, 1);
    eng::Object& moved = Place("moved", {-1, -2});
    AddBox(moved, {1, 0.3f});
    Step(5);
    moved.transform().SetPosition(Vec2{-0.5f, -1.6f});
    Step(1);
  }

  // The first of the list that `takes` takes, and whether any hit came before it (any at all
  // when none is taken): what a caller walking the list finds.
  static std::pair<RaycastHit2D, bool> Walk(const std::vector<RaycastHit2D>& all, const TakeCase& c) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (c.takes(all[i])) return {all[i], i > 0};
    return {RaycastHit2D{}, !all.empty()};
  }

  static void ExpectSame(const std::pair<RaycastHit2D, bool>& want, const RaycastHit2D& got, bool passed,
                         const std::string& what) {
    ASSERT_EQ(want.first.collider, got.collider) << what;
    EXPECT_EQ(want.second, passed) << what;
    EXPECT_EQ(want.first.point, got.point) << what;
    EXPECT_EQ(want.first.normal, got.normal) << what;
    EXPECT_EQ(want.first.distance, got.distance) << what;
    EXPECT_EQ(want.first.fraction, got.fraction) << what;
  }
};

TEST_P(FirstHit, IsTheFirstTakenHitOfTheWholeList) {
  const TakeCase& c = GetParam();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-3, 11), angle(0, 6.2831853f);
  const float lengths[] = {0.4f, 3, 12, 100, 1000, eng::kInfiniteDistance};
  int taken = 0, passedOver = 0;
  for (int i = 0; i < 1500; ++i) {
    const Vec2 from{x(rng), y(rng)};
    const float a = angle(rng);
    // Every fifth ray runs along a row or a column of the grid, where hits tie and graze.
    const Vec2 dir = i % 5 == 0 ? Vec2{i % 2 ? 1.f : 0.f, i % 2 ? 0.f : -1.f} : Vec2{std::cos(a), std::sin(a)};
    const float length = lengths[i % 6];
    const std::string what = "ray " + std::to_string(i);
    bool passed = false;
    const auto want = Walk(physics.RaycastAll(from, dir, length), c);
    const RaycastHit2D got = physics.RaycastFirst(from, dir, length, eng::kDefaultRaycastLayers, c.takes, &passed);
    ExpectSame(want, got, passed, what);
    taken += bool(want.first);
    passedOver += want.second;
    const Vec2 end = from + dir * std::min(length, 30.f);
    const auto wantLine = Walk(physics.LinecastAll(from, end, 512 | 1024 | 1), c);
    const RaycastHit2D gotLine = physics.LinecastFirst(from, end, 512 | 1024 | 1, c.takes, &passed);
    ExpectSame(wantLine, gotLine, passed, what + " as a line");
  }
  // The rays give each case's answers often enough to mean something.
  EXPECT_GE(taken, c.minTaken);
  EXPECT_GE(passedOver, c.minPassedOver);
}

TEST_P(FirstHit, RaysWithoutLengthReportOnlyWhatHoldsTheirStart) {
  const TakeCase& c = GetParam();
  for (const Vec2 at : {Vec2{0, -1}, Vec2{-3.5f, 1}, Vec2{0, -5}, Vec2{-4.2f, 0}}) {
    bool passed = true;
    const RaycastHit2D still = physics.RaycastFirst(at, {}, 10, eng::kDefaultRaycastLayers, c.takes, &passed);
    ExpectSame(Walk(physics.RaycastAll(at, {}, 10), c), still, passed, "no direction");
    const RaycastHit2D point = physics.LinecastFirst(at, at, eng::kDefaultRaycastLayers, c.takes, &passed);
    ExpectSame(Walk(physics.LinecastAll(at, at), c), point, passed, "no length");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Takes, FirstHit,
    ::testing::Values(TakeCase{"Everything", [](const RaycastHit2D&) { return true; }, 300, 0},
                      TakeCase{"BubblesOnly", [](const RaycastHit2D& h) { return h.object()->layer() == 9; }, 300, 100},
                      TakeCase{"NoTriggers", [](const RaycastHit2D& h) { return !h.collider->isTrigger(); }, 300, 100},
                      TakeCase{"EveryThirdCollider", [](const RaycastHit2D& h) { return h.collider->serial() % 3 == 0; },
                               300, 100},
                      TakeCase{"TheLaterTwin", [](const RaycastHit2D& h) { return h.object()->name() == "twinB"; }, 20, 20},
                      TakeCase{"Nothing", [](const RaycastHit2D&) { return false; }, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test

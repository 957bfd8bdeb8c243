// Cost of the physics layer in a level-sized field: 11 × 70 cells and 30 bubbles as static box
// triggers (800 in all) under a field container, and one fast dynamic circle (a shot at 20
// units/s). One physics step, one step while the whole field scrolls, overlap-circle queries of
// radius 0.5 (the game's neighbour look-up) and a line cast across the field (the aim line).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using eng::Vec2;

constexpr int kColumns = 11, kRows = 70, kBubbles = 30;
constexpr float kX0 = -3.515f, kY0 = 5.2f;

Vec2 CellPlace(int r, int c) { return {kX0 + 0.67f * float(c) + (r % 2 ? 0.33f : 0.f), kY0 - 0.58f * float(r)}; }

struct Field {
  eng::World world;
  eng::PhysicsWorld& physics = eng::PhysicsWorld::Install(world);
  eng::Object* meshes = nullptr;
  eng::Rigidbody2D* shot = nullptr;
  std::vector<Vec2> probes;  // query centres spread over the field

  Field() {
    meshes = &world.CreateObject("-Meshes");
    int n = 0;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        AddTrigger("cell", CellPlace(r, c), 10, {0.6f, 0.5f});
        if (n++ < kBubbles) AddTrigger("ball", CellPlace(r, c), 9, {0.85f, 0.85f});
        probes.push_back(CellPlace(r, c) + Vec2{0.1f, -0.05f});
      }
    eng::Object& s = world.CreateObject("ball(shot)");
    s.transform().SetPosition(Vec2{0, -4.6f});
    s.SetLayer(17);
    s.AddComponent<eng::CircleCollider2D>().SetRadius(0.3f);
    shot = &s.AddComponent<eng::Rigidbody2D>();
    shot->SetGravityScale(0);
    shot->SetCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
    shot->SetVelocity({12, 16});  // 20 units/s
    physics.Step(eng::Time::kFixedDeltaTime);
  }

  void AddTrigger(const char* name, Vec2 place, int layer, Vec2 size) {
    eng::Object& o = world.CreateObject(name, meshes);
    o.transform().SetLocalPosition(place);
    o.SetLayer(layer);
    auto& box = o.AddComponent<eng::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
  }

  // Keeps the shot inside the field by mirroring it at its edges.
  void Bounce() {
    Vec2 p = shot->position(), v = shot->velocity();
    if ((p.x > 3.5f && v.x > 0) || (p.x < -3.5f && v.x < 0)) v.x = -v.x;
    if ((p.y > 5.f && v.y > 0) || (p.y < -35.f && v.y < 0)) v.y = -v.y;
    shot->SetVelocity(v);
  }
};

void BM_StepWith800StaticTriggersAndAFastShot(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    f.Bounce();
    f.physics.Step(eng::Time::kFixedDeltaTime);
  }
  state.counters["colliders"] = double(f.physics.colliderCount());
}
BENCHMARK(BM_StepWith800StaticTriggersAndAFastShot)->Unit(benchmark::kMicrosecond);

void BM_StepWhileTheWholeFieldScrolls(benchmark::State& state) {
  Field f;
  float y = 0;
  for (auto _ : state) {
    y = y > 1 ? 0 : y + 0.01f;
    f.meshes->transform().SetPosition(Vec2{0, y});
    f.Bounce();
    f.physics.Step(eng::Time::kFixedDeltaTime);
  }
}
BENCHMARK(BM_StepWhileTheWholeFieldScrolls)->Unit(benchmark::kMicrosecond);

void BM_10000OverlapCircleQueries(benchmark::State& state) {
  Field f;
  std::size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      auto hits = f.physics.OverlapCircleAll(f.probes[std::size_t(i) % f.probes.size()], 0.5f, eng::kDefaultRaycastLayers);
      found += hits.size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_10000OverlapCircleQueries)->Unit(benchmark::kMillisecond);

void BM_LinecastAcrossTheField(benchmark::State& state) {
  Field f;
  std::size_t found = 0;
  for (auto _ : state) found += f.physics.LinecastAll({0, -4.6f}, {-3.8f, 45}, ~eng::Layers::Mask(10)).size();
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LinecastAcrossTheField)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Simulates short-lived particles on the CPU and turns the live ones into sprite draws. Play or
 * the steady rate adds particles through Emit(int), Simulate ages, moves and removes them, and the
 * other Emit draws what is left. Their random values come from one generator per system, seeded at
 * the first draw from it.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"

namespace eng {

namespace {
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
}  // namespace

ParticleBurst::ParticleBurst() = default;

void ParticleBurst::SeedOnce() {
  if (seeded_) return;
  seeded_ = true;
  const std::uint64_t ordinal = RendererRegistry::Of(world())->NextParticleOrdinal();
  // The ordinal is scrambled before the xor so that neighbouring systems, whose ordinals may
  // differ by one, get unrelated sequences.
  rng_ = SplitMix(Random::CurrentSeed() ^ SplitMix(ordinal));
  if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull;  // xorshift never leaves zero
}

float ParticleBurst::Rand(MinMax r) {
  SeedOnce();
  // xorshift64*: cheap, repeatable, and independent of the game's random source.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The shift keeps the top 24 bits, which a float holds exactly, so u runs from 0 up to but not
  // including 1.
  float u = float((rng_ * 2685821657736338717ull) >> 40) / float(1ull << 24);
  return r.min + (r.max - r.min) * u;
}

// Play and Stop both set started_, so a call made before Start wins over playOnAwake.
void ParticleBurst::Start() {
  if (main.playOnAwake && !started_) Play();
}

void ParticleBurst::Play() {
  started_ = true;
  playing_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
  Emit(main.burstCount);
}

void ParticleBurst::Stop(bool clear) {
  started_ = true;
  playing_ = false;
  if (clear) particles_.clear();
}

// The Rand calls draw from one sequence, so reordering them changes how a seeded burst looks. A
// direction of 90 with an arc of 60 gives angles from 60 to 120 degrees.
void ParticleBurst::Emit(int n) {
  Vec3 origin = transform().position();
  float baseDir = main.directionDegrees + transform().rotation();
  for (int i = 0; i < n; ++i) {
    Particle p;
    float a = (baseDir + Rand({-main.arcDegrees / 2, main.arcDegrees / 2})) * mathf::kDeg2Rad;
    Vec2 dir{std::cos(a), std::sin(a)};
    p.pos = Vec2{origin.x, origin.y} + dir * Rand({0, main.radius});
    p.vel = dir * Rand(main.speed);
    // The lower bound keeps age / life finite when the settings allow a lifetime of zero.
    p.life = std::max(1e-3f, Rand(main.lifetime));
    p.size = Rand(main.startSize);
    p.rotation = Rand(main.startRotation);
    p.spin = Rand(main.angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleBurst::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y -= main.gravity * dt;
    // The factor stops at 0: drag 5 over 0.3 s would give -0.5 and throw the particle backwards.
    if (main.drag > 0) p.vel *= std::max(0.f, 1 - main.drag * dt);
    p.pos += p.vel * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  playTime_ += dt;
  if (main.ratePerSecond > 0) {
    // The fraction is carried over to later frames: a rate of 10 at 0.25 s owes 2.5, emits 2 and
    // keeps 0.5, so the next frame emits 3.
    emitDebt_ += main.ratePerSecond * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
  }
  if (playTime_ >= main.duration) {
    if (main.loop) { playTime_ = 0; Emit(main.burstCount); }
    else playing_ = false;
  }
}

void ParticleBurst::Update() { Simulate(world().time().deltaTime); }

void ParticleBurst::Emit(DrawList& out, const ViewMapping& view) {
  for (const auto& p : particles_) {
    float t = p.age / p.life;
    Color c = Color::Lerp(main.startColor, main.endColor, t);
    if (c.a <= 0) continue;
    float size = p.size * (main.sizeOverLife.empty() ? 1.f : main.sizeOverLife.Evaluate(t)) * view.pixelsPerUnit;
    Vec2 r = view.ToRaster({p.pos.x, p.pos.y, 0});
    SpriteDraw d;
    d.texture = picture ? picture->texture : nullptr;
    d.src = picture ? picture->rect : Rect{};
    d.quad.dst = {r.x - size / 2, r.y - size / 2, size, size};
    d.quad.angle = -p.rotation;
    d.color = c;
    d.blend = blend;
    if (OnRaster(d.quad, view)) out.Add(std::move(d));
  }
}

}  // namespace eng

/*
 * Runs a freed cub from its first sound to its landing. Start sets the landing rectangle before it
 * starts Fall, because Fall's first act is to draw a point from it. Fall then publishes the point
 * through _targetPos and landingChosen_, which other cubs read when they choose theirs, moves the
 * cub step by step and hands over to Land.
 */
#include "play/targets/cub.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/renderer2d.h"
#include "platform/render/skeleton_animation.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {
// Copies the float's bit pattern, so that draws differing only in the last digit still give
// different seeds; memcpy avoids the undefined behaviour of a pointer cast.
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

void Cub::Start() {
  if (auto* sound = SoundBase::Instance()) {
    sound->PlaySound(sound->pops);
    sound->PlaySoundsRandom(sound->baby);
  }
  _randomPos = {eng::Vec2{0.9f, -3.6f}, eng::Vec2{3.08f, -2.7f}};
  StartSequence(Fall());
}

eng::Vec2 Cub::ChooseLandingPoint() {
  const float x = eng::Random::Range(_randomPos[0].x, _randomPos[1].x);
  const float y = eng::Random::Range(_randomPos[0].y, _randomPos[1].y);
  std::vector<eng::Vec2> others;
  // Cubs that have not chosen yet are skipped, since their _targetPos means nothing so far.
  for (const Cub* c : world().FindObjectsOfType<Cub>())
    if (c != this && c->landingChosen_) others.push_back({c->_targetPos.x, c->_targetPos.y});
  // How far p is from the nearest other cub, in footprints (1 or more: they do not overlap).
  auto clearance = [&](eng::Vec2 p) {
    // Infinity is what remains when there are no other cubs, so the first draw is then taken at
    // once. The larger of the two axis distances counts, as boxes are apart once they are apart on
    // one axis: 0.72 across and 0 up gives 2, which is free.
    float nearest = std::numeric_limits<float>::infinity();
    for (eng::Vec2 o : others)
      nearest = std::min(nearest, std::max(std::abs(p.x - o.x) / footprint.x, std::abs(p.y - o.y) / footprint.y));
    return nearest;
  };
  eng::Vec2 best{x, y};
  float bestClearance = clearance(best);
  if (bestClearance >= 1) return best;
  // The cub's own source, seeded by the first draw: repeatable, and the game's source is left
  // alone. (mt19937 gives the same numbers with every standard library; its distributions do not.)
  std::mt19937 own(Bits(x) * 2654435761u ^ Bits(y));
  // Dividing by 2^32 maps the 32-bit draw to a fraction of the range: 2147483648 gives 0.5, the
  // middle of lo..hi.
  auto between = [&own](float lo, float hi) { return lo + (hi - lo) * float(double(own()) / 4294967295.0); };
  // Starts at 1 because the first draw counts as a try, which leaves 39 here.
  for (int i = 1; i < kLandingTries; ++i) {
    const eng::Vec2 p{between(_randomPos[0].x, _randomPos[1].x), between(_randomPos[0].y, _randomPos[1].y)};
    const float c = clearance(p);
    if (c >= 1) return p;
    if (c > bestClearance) best = p, bestClearance = c;
  }
  return best;
}

eng::Co Cub::Fall() {
  const eng::Vec2 landing = ChooseLandingPoint();
  const float x = landing.x, y = landing.y;
  _targetPos = {x, y, y};
  landingChosen_ = true;
  // Scaled by 100 before the cut to a whole number, so that cubs 0.01 apart can still differ in
  // order: x = 2.5 gives 250.
  if (auto* g = sg.get()) g->sortingOrder = int(x * 100);
  const double startTime = world().time().time;
  const eng::Vec3 startPos = transform().position();
  eng::Log::Debug("Cub: frame {} freed at ({}, {}), lands at ({}, {})", world().time().frameCount, startPos.x,
                  startPos.y, x, y);
  float fraction = 0;
  while (fraction < 1) {
    fraction = float((world().time().fixedTime - startTime) / kFallSeconds);
    // The clamp keeps the cub on the line: fixedTime may still be behind the startTime taken from
    // time, giving a fraction below 0, and the last step may overshoot 1.
    transform().SetPosition(eng::Vec3::Lerp(startPos, _targetPos, std::clamp(fraction, 0.f, 1.f)));
    co_await eng::FixedStep();
  }
  Land();
}

void Cub::Land() {
  landed_ = true;
  if (auto* k = litteKuma.get()) k->SetAnimationRepeat(0, "2", 1);
  if (auto* a = anim.get()) a->SetTrigger("idle");
  if (auto* s = shadow.get()) s->SetActive(true);
  if (auto* p = parachute.get()) p->SetActive(false);
  transform().SetPosition(_targetPos);
  transform().SetRotation(0);
}

}  // namespace cub

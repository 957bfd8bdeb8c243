/*
 * Moves the map's ornaments frame by frame. Leaves are created once in Start and then recycled
 * through Respawn, clouds wrap from one side to the other, and the hop and zoom are computed from
 * a base position or scale stored in Awake, so their offsets never add up over time.
 */
#include "content/map_decoration.h"

#include <cmath>

#include "map/waypoints_mover.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace cub {
namespace {

constexpr float kTwoPi = 6.2831853f;

float Uniform(std::minstd_rand& rng, float lo, float hi) {
  // Subtracting the generator's minimum maps its lowest output to lo and its highest to hi, both
  // included.
  return lo + (hi - lo) * float(rng() - rng.min()) / float(rng.max() - rng.min());
}

}  // namespace

// ---- leaves --------------------------------------------------------------------------------------

void FallingLeaves::Start() {
  const eng::Camera* cam = object().GetComponent<eng::Camera>();
  // Without a camera or picture no leaves are made, and Update then has an empty list to walk.
  if (!cam || !picture) return;
  const eng::Rect view = cam->VisibleWorldRect();
  for (int i = 0; i < count; ++i) {
    eng::Object& o = world().CreateObject("Leaf");
    auto& sr = o.AddComponent<eng::SpriteRenderer>(picture);
    sr.SetSortingLayer("Effects");
    sr.color = eng::Color{1, 1, 1, 0.9f};
    // Scales by width, so a picture 1.1 units wide gets 0.55 / 1.1 = 0.5.
    const float s = size / picture->Size().x;
    o.transform().SetLocalScale({s, s, 1});
    leaves_.push_back({o.ref()});
    // The first leaves are spread over the whole view; later respawns start above it.
    Respawn(leaves_.back(), view, true);
  }
}

void FallingLeaves::Respawn(Leaf& leaf, eng::Rect view, bool anywhere) {
  eng::Object* o = leaf.object.get();
  if (!o) return;
  leaf.baseX = Uniform(rng_, view.x + 0.5f, view.x + view.w - 0.5f);
  leaf.phase = Uniform(rng_, 0, kTwoPi);
  leaf.spin = Uniform(rng_, -70, 70);
  leaf.speed = Uniform(rng_, 0.7f, 1.3f);
  // A fresh leaf starts at most 4 units above the view. This must stay below the 6 units at which
  // Update recycles leaves, or it would be respawned again at once.
  const float y = anywhere ? Uniform(rng_, view.y, view.y + view.h) : view.y + view.h + Uniform(rng_, 0.5f, 4);
  o->transform().SetPosition({leaf.baseX, y, 0});
}

void FallingLeaves::Update() {
  const eng::Camera* cam = object().GetComponent<eng::Camera>();
  if (!cam) return;
  const eng::Rect view = cam->VisibleWorldRect();
  const float dt = world().time().deltaTime;
  for (Leaf& leaf : leaves_) {
    eng::Object* o = leaf.object.get();
    if (!o) continue;
    leaf.phase += dt * 1.3f * leaf.speed;
    eng::Vec3 p = o->transform().position();
    p.y -= fallSpeed * leaf.speed * dt;
    // The sway is taken from baseX rather than added to the last position, so a leaf stays within
    // sway of its column.
    p.x = leaf.baseX + sway * std::sin(leaf.phase);
    o->transform().SetPosition(p);
    // The cosine changes sign as the phase runs on, so the leaf rocks back and forth instead of
    // spinning round.
    o->transform().SetLocalRotation(o->transform().localRotation() + leaf.spin * dt * std::cos(leaf.phase));
    // Gone below the view, or left far behind by a scroll: it starts again above the view.
    if (p.y < view.y - 1 || p.y > view.y + view.h + 6) Respawn(leaf, view, false);
  }
}

// ---- clouds ------------------------------------------------------------------------------------

void DriftingClouds::Update() {
  const float dt = world().time().deltaTime;
  int i = 0;
  for (eng::Transform* child : transform().children()) {
    eng::Vec3 p = child->localPosition();
    // Speeds repeat in threes by child order: 0.3, 0.375 and 0.45 units a second at the default
    // speed.
    p.x += speed * (1 + 0.25f * float(i++ % 3)) * dt;
    if (p.x > maxX) p.x = minX;
    child->SetLocalPosition(p);
  }
}

// ---- hop ----------------------------------------------------------------------------------------

void WalkHop::Awake() { base_ = transform().localPosition(); }

void WalkHop::Update() {
  const eng::Transform* parent = transform().parent();
  const WaypointsMover* mover = parent ? parent->object().GetComponent<WaypointsMover>() : nullptr;
  if (!mover || !mover->IsWalking()) {
    // Resetting the phase makes the next walk start from the ground.
    phase_ = 0;
    transform().SetLocalPosition(base_);
    return;
  }
  phase_ += world().time().deltaTime * rate;
  transform().SetLocalPosition(base_ + eng::Vec3{0, height * std::fabs(std::sin(phase_)), 0});
}

// ---- zoom --------------------------------------------------------------------------------------

void MenuZoom::Awake() { baseScale_ = transform().localScale(); }

void MenuZoom::Update() {
  // Unscaled time keeps the pulse going when the game's time is slowed or stopped.
  time_ += world().time().unscaledDeltaTime;
  const float f = 1 + amplitude * std::sin(time_ * kTwoPi / period);
  transform().SetLocalScale({baseScale_.x * f, baseScale_.y * f, baseScale_.z});
}

}  // namespace cub

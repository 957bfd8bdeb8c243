/*
 * Turns a play time into a pose and into event calls. LocalTime folds play time into the clip by
 * its wrap mode, giving the time to pass to Sample, while FireEvents takes the unfolded play time
 * so that it can tell one loop from the next. Nothing is remembered between calls.
 */
#include "platform/render/animation_clip.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"

namespace eng {

float AnimationClip::LocalTime(float t) const {
  if (length <= 0) return 0;
  switch (wrap) {
    case WrapMode::Loop: return std::fmod(std::max(0.f, t), length);
    case WrapMode::PingPong: {
      // With length 2, play time 3 is past the turn and gives 2 * 2 - 3 = 1.
      float m = std::fmod(std::max(0.f, t), 2 * length);
      return m <= length ? m : 2 * length - m;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: return std::clamp(t, 0.f, length);
  }
  return t;
}

namespace {
void SetAlpha(Object& o, float a) {
  for (auto* s : o.GetComponents<SpriteRenderer>()) s->color.a = a;
  for (auto* g : o.GetComponents<Graphic>()) g->color.a = a;
}
}  // namespace

void AnimationClip::Sample(Object& root, float t) const {
  for (const ClipTrack& tr : tracks) {
    Object* o = &root;
    if (!tr.path.empty()) {
      Transform* child = root.transform().Find(tr.path);
      if (!child) continue;
      o = &child->object();
    }
    float v = tr.curve.Evaluate(t);
    Transform& x = o->transform();
    // Read afresh for each track, so a PositionY track keeps the x that a PositionX track has just
    // set.
    Vec3 p = x.localPosition(), s = x.localScale();
    switch (tr.property) {
      case ClipProperty::PositionX: x.SetLocalPosition({v, p.y, p.z}); break;
      case ClipProperty::PositionY: x.SetLocalPosition({p.x, v, p.z}); break;
      case ClipProperty::ScaleX: x.SetLocalScale({v, s.y, s.z}); break;
      case ClipProperty::ScaleY: x.SetLocalScale({s.x, v, s.z}); break;
      case ClipProperty::Scale: x.SetLocalScale({v, v, s.z}); break;
      case ClipProperty::Rotation: x.SetLocalRotation(v); break;
      case ClipProperty::Alpha: SetAlpha(*o, v); break;
    }
  }
}

void AnimationClip::FireEvents(Object& root, float from, float to) const {
  if (events.empty() || to <= from || length <= 0) return;
  bool repeats = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
  // Starts at the loop holding from: with length 1, from 0.9 and to 1.2, base runs 0 then 1, and
  // an event at 0.1 fires at 1.1.
  float base = repeats ? std::floor(std::max(0.f, from) / length) * length : 0;
  for (; base <= to; base += length) {
    for (const ClipEvent& e : events) {
      float at = base + e.time;
      // Open at from and closed at to, so back-to-back calls fire an event on their shared
      // boundary once.
      if (at > from && at <= to && e.fn) e.fn(root);
    }
    if (!repeats) break;
  }
}

ClipRef MakeTimedClip(std::string name, float length, WrapMode wrap) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->wrap = wrap;
  return c;
}

}  // namespace eng

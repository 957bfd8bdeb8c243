/*
 * Animates values over time by setting each tween to an absolute elapsed time rather than by
 * accumulating changes. TweenManager::Update adds the frame's time to a tween's elapsed time and
 * calls GoTo, which works out the loop and progress, eases it and hands it to the apply function.
 * A sequence is itself driven this way and passes its own local time on to the tweens it adopted.
 * The factories at the end build tweens from two closures, one that captures the start value and
 * one that writes the current value, and add them to the world's manager. Tweens that are killed,
 * completed or adopted are only marked, and leave the manager's list after the pass.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace eng {

Object* Tween::target() const { return target_.get(); }
// An empty reference alone is not enough: a tween made without a target has one too, and must keep
// running.
bool Tween::TargetGone() const { return hasTarget_ && !target_; }

float EaseValue(Ease e, float t, float s) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    // Dips below 0 before rising: with s = 1.7 and t = 0.5 it gives 0.25 * (1.35 - 1.7), about
    // -0.09. Setters must therefore accept values outside the range between start and end.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      float s2 = s * 1.525f, u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::OutElastic: {
      // The ends are pinned because the formula does not land on 1 by itself: at t = 1 it gives
      // about 1.0005.
      if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
      constexpr float p = 0.3f;
      return std::pow(2.f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
    }
    case Ease::OutBounce: {
      // Four parabolas that meet at 1. Each later one shifts t so that its lowest point is at 0,
      // then lifts it to 0.75, 0.9375 or 0.984375, so the bounces get shallower.
      if (t < 1 / 2.75f) return 7.5625f * t * t;
      if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
      if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
      t -= 2.625f / 2.75f;
      return 7.5625f * t * t + 0.984375f;
    }
    case Ease::Curve: return t;
  }
  return t;
}

float Tween::Eased(float t) const { return ease_ == Ease::Curve ? curve_.Evaluate(t) : EaseValue(ease_, t, overshoot_); }

// Returns true once the tween needs no more time, whether it completed, was killed or lost its
// target. Calling it again after that has no effect.
bool Tween::GoTo(float t) {
  if (killed_ || completed_) return true;
  if (TargetGone()) { killed_ = true; return true; }
  // Stored even during the delay, because the manager adds the next frame's time to it.
  elapsed_ = t;
  if (t < delay_) return false;
  // Startup waits until the delay has passed, so the start value is the one current at that
  // moment, not the one at creation.
  if (!started_) {
    started_ = true;
    Startup();
  }
  const float local = t - delay_;
  const float d = Duration();
  const int total = loops_ < 0 ? INT_MAX : std::max(1, loops_);
  int loop = 0;
  float p = 1;
  bool done = false;
  // Zero duration would divide by zero below. A finite tween goes straight to the end of its last
  // loop; an endless one shows its end value on each update and never finishes.
  if (d <= 0) {
    done = loops_ >= 0;
    loop = loops_ < 0 ? 0 : total - 1;
  } else {
    // With d = 1 and 3 loops, local = 2.5 gives loop 2 and p = 0.5. At local = 3 the loop is held
    // at 2 and p stays 1, so a late frame still lands on the end value.
    double l = std::floor(double(local) / d);
    if (loops_ >= 0 && l >= total) {
      loop = total - 1;
      done = true;
    } else {
      loop = int(l);
      p = float((local - l * d) / d);
    }
  }
  // Odd yoyo loops mirror the progress before easing, so a tween with two loops ends on its start
  // value.
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Apply(Eased(backwards ? 1 - p : p), loopType_ == LoopType::Incremental ? loop : 0);
  // The target is tested again before each callback, since applying the value or an earlier
  // callback may have destroyed it.
  if (onUpdate_ && !TargetGone()) onUpdate_();
  if (done) {
    // Set before the callback, so that a GoTo or Kill made from inside it cannot complete the
    // tween twice.
    completed_ = true;
    if (onComplete_ && !TargetGone()) onComplete_();
  }
  return done;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // The small margin keeps float rounding from stopping just short of the end. Endless tweens have
  // no end to jump to, and are only killed. The killed mark must come after this call, because
  // GoTo returns at once when it is set.
  if (complete && !completed_ && loops_ >= 0) GoTo(FullDuration() + 1e-4f);
  killed_ = true;
}

ValueTween::ValueTween(Ref<Object> target, bool hasTarget, float duration, std::function<void()> startup,
                       std::function<void(float, int)> apply)
    : startup_(std::move(startup)), apply_(std::move(apply)) {
  target_ = std::move(target);
  hasTarget_ = hasTarget;
  duration_ = std::max(0.f, duration);
}

// ---- sequences -------------------------------------------------------------------------------

void TweenSequence::Adopt(Tween& t) {
  // The mark makes the manager skip the tween and drop it from its list; the sequence's shared
  // pointer then keeps it alive. With fresh_ cleared, only the sequence's clock positions it.
  t.inSequence_ = true;
  t.fresh_ = false;
}

// The length is read here, so whatever changes it must be set on the tween before it is added.
// Appending 2 seconds and joining 3 puts both at 0 and makes the sequence 3 long; the next append
// starts at 3.
TweenSequence& TweenSequence::Append(Tween& t) {
  Adopt(t);
  lastStart_ = duration_;
  items_.push_back({duration_, t.shared_from_this(), nullptr});
  duration_ += t.FullDuration();
  return *this;
}

TweenSequence& TweenSequence::Join(Tween& t) {
  Adopt(t);
  items_.push_back({lastStart_, t.shared_from_this(), nullptr});
  duration_ = std::max(duration_, lastStart_ + t.FullDuration());
  return *this;
}

// Leaves lastStart_ alone, so a later Join still lines up with the last appended step and not with
// this tween.
TweenSequence& TweenSequence::Insert(float at, Tween& t) {
  Adopt(t);
  items_.push_back({at, t.shared_from_this(), nullptr});
  duration_ = std::max(duration_, at + t.FullDuration());
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // The interval counts as a step of its own: a Join after it starts together with the pause.
  lastStart_ = duration_;
  duration_ += std::max(0.f, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> f) {
  lastStart_ = duration_;
  items_.push_back({duration_, nullptr, std::move(f)});
  return *this;
}

bool TweenSequence::GoTo(float t) {
  if (killed_ || completed_) return true;
  elapsed_ = t;
  const float local = t - delay_;
  if (local < 0) return false;
  started_ = true;
  // Items run in the order they were added, not by start time, and one long frame can set off
  // several. Tweens that have already finished return at once from their own GoTo.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    if (local < it.start) continue;
    if (it.tween) {
      it.tween->GoTo(local - it.start);
    } else if (!it.fired) {
      // Marked first, so a callback that moves the sequence again does not fire itself twice.
      it.fired = true;
      if (it.callback) it.callback();
    }
    if (killed_) return true;  // a callback killed the sequence
  }
  prevLocal_ = local;
  if (onUpdate_) onUpdate_();
  if (local >= duration_) {
    completed_ = true;
    if (onComplete_) onComplete_();
    return true;
  }
  return false;
}

// ---- manager ---------------------------------------------------------------------------------

void TweenManager::Update(float dt, float unscaledDt) {
  // Tweens added by callbacks land behind the first n and start next time. Nothing leaves the
  // list during the pass (a Remove waits for its end), so the tweens stay alive without a copy.
  updating_ = true;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The raw pointer stays good when a callback's addition makes the list reallocate: the shared
    // pointers move, the tween does not.
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->completed_ || t->inSequence_) continue;
    // A new tween is first placed at time 0, so the frame in which it was created does not eat
    // into its duration.
    if (t->fresh_) {
      t->fresh_ = false;
      t->GoTo(0);
      continue;
    }
    t->GoTo(t->elapsed_ + (t->unscaled_ ? unscaledDt : dt));
  }
  // Must be cleared before the loop below, or Remove would append to removed_ while it is being
  // walked.
  updating_ = false;
  std::erase_if(tweens_, [](auto& t) { return t->killed_ || t->completed_ || t->inSequence_; });
  for (const Tween* t : removed_) Remove(t);
  removed_.clear();
}

int TweenManager::KillTarget(const Object& o, bool complete) {
  int n = 0;
  // Works on a copy because completing a tween runs callbacks, which may add to the list.
  auto current = tweens_;
  for (auto& t : current)
    if (!t->killed_ && t->target_.weak().lock().get() == &o) { t->Kill(complete); ++n; }
  return n;
}

int TweenManager::KillId(int id) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->killed_ && t->id_ == id) { t->Kill(); ++n; }
  return n;
}

void TweenManager::Remove(const Tween* t) {
  // Erasing during the pass would shift the entries under Update's index. The queued pointers are
  // only compared, never followed.
  if (updating_) {
    removed_.push_back(t);
    return;
  }
  std::erase_if(tweens_, [t](auto& p) { return p.get() == t; });
}

// ---- factories -------------------------------------------------------------------------------

namespace tween {
namespace {
Tween& Make(World& w, Ref<Object> target, bool hasTarget, float duration, std::function<void()> startup,
            std::function<void(float, int)> apply) {
  auto t = std::make_shared<ValueTween>(std::move(target), hasTarget, duration, std::move(startup), std::move(apply));
  // Taken before the pointer is moved away. The manager's list owns the tween, so the reference
  // lasts only as long as something still holds it.
  Tween& r = *t;
  w.tweens().Add(std::move(t));
  return r;
}

template <class Get, class Set>
Tween& VecTween(Object& o, Vec3 to, float duration, Get get, Set set) {
  // Shared by the two closures: startup writes the start value here and apply reads it on later
  // steps.
  auto from = std::make_shared<Vec3>();
  auto ref = o.ref();
  return Make(o.world(), ref, true, duration,
              [ref, from, get] { if (auto* p = ref.get()) *from = get(*p); },
              [ref, from, to, set](float e, int loop) {
                // The loop term moves each incremental loop on by the whole distance: from 0 to
                // 10, loop 2 at e = 0.5 gives 5 + 20 = 25. Other loop types pass 0.
                if (auto* p = ref.get()) set(*p, Vec3::Lerp(*from, to, e) + (to - *from) * float(loop));
              });
}
}  // namespace

Tween& Move(Object& o, Vec3 to, float d) {
  return VecTween(o, to, d, [](Object& p) { return p.transform().position(); },
                  [](Object& p, Vec3 v) { p.transform().SetPosition(v); });
}
Tween& MoveX(Object& o, float to, float d) {
  auto from = std::make_shared<float>();
  auto ref = o.ref();
  return Make(o.world(), ref, true, d, [ref, from] { if (auto* p = ref.get()) *from = p->transform().position().x; },
              [ref, from, to](float e, int) {
                // Rereads the position and replaces only x, so a MoveY on the same object can run
                // alongside.
                if (auto* p = ref.get()) { Vec3 v = p->transform().position(); v.x = mathf::Lerp(*from, to, e); p->transform().SetPosition(v); }
              });
}
Tween& MoveY(Object& o, float to, float d) {
  auto from = std::make_shared<float>();
  auto ref = o.ref();
  return Make(o.world(), ref, true, d, [ref, from] { if (auto* p = ref.get()) *from = p->transform().position().y; },
              [ref, from, to](float e, int) {
                if (auto* p = ref.get()) { Vec3 v = p->transform().position(); v.y = mathf::Lerp(*from, to, e); p->transform().SetPosition(v); }
              });
}
// Works in the parent's space, so the object still follows a moving parent, whereas Move pins the
// world position.
Tween& LocalMove(Object& o, Vec3 to, float d) {
  return VecTween(o, to, d, [](Object& p) { return p.transform().localPosition(); },
                  [](Object& p, Vec3 v) { p.transform().SetLocalPosition(v); });
}
Tween& Scale(Object& o, Vec3 to, float d) {
  return VecTween(o, to, d, [](Object& p) { return p.transform().localScale(); },
                  [](Object& p, Vec3 v) { p.transform().SetLocalScale(v); });
}

Tween& RotateZ(Object& o, float degrees, float d, RotateMode mode) {
  struct S { float from = 0, delta = 0; };
  auto s = std::make_shared<S>();
  auto ref = o.ref();
  return Make(o.world(), ref, true, d,
              [ref, s, degrees, mode] {
                if (auto* p = ref.get()) {
                  s->from = p->transform().localRotation();
                  float delta = degrees - s->from;
                  // Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20,
                  // and the rotation ends at 370. Other modes turn through the full difference.
                  if (mode == RotateMode::Fast) {
                    delta = std::fmod(delta, 360.f);
                    if (delta > 180) delta -= 360;
                    if (delta < -180) delta += 360;
                  }
                  s->delta = delta;
                }
              },
              [ref, s](float e, int) { if (auto* p = ref.get()) p->transform().SetLocalRotation(s->from + s->delta * e); });
}

Tween& Path(Object& o, std::vector<Vec3> points, float d) {
  struct S { std::vector<Vec3> p; std::vector<float> cum; };
  auto s = std::make_shared<S>();
  auto ref = o.ref();
  // Catmull-Rom segment: it passes through p1 at t = 0 and p2 at t = 1, with the outer points
  // shaping the tangents.
  auto cr = [](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
  };
  auto at = [cr](const std::vector<Vec3>& p, std::size_t seg, float t) {
    std::size_t n = p.size();
    // The first and last points stand in for the missing neighbours at the ends of the path.
    Vec3 p0 = p[seg == 0 ? 0 : seg - 1], p1 = p[seg], p2 = p[std::min(seg + 1, n - 1)], p3 = p[std::min(seg + 2, n - 1)];
    return cr(p0, p1, p2, p3, t);
  };
  return Make(o.world(), ref, true, d,
              [ref, s, points, at] {
                auto* obj = ref.get();
                if (!obj) return;
                s->p.clear();
                // The path begins wherever the object is at startup; the given points follow.
                s->p.push_back(obj->transform().position());
                s->p.insert(s->p.end(), points.begin(), points.end());
                // Arc length per segment from samples, so the speed along the curve is even.
                s->cum.assign(1, 0.f);
                // Afterwards cum[i] is the distance along the curve to point i, so it has one
                // entry per point.
                for (std::size_t i = 0; i + 1 < s->p.size(); ++i) {
                  float len = 0;
                  Vec3 prev = s->p[i];
                  for (int k = 1; k <= 16; ++k) { Vec3 q = at(s->p, i, k / 16.f); len += Vec3::Distance(prev, q); prev = q; }
                  s->cum.push_back(s->cum.back() + len);
                }
              },
              [ref, s, at](float e, int) {
                auto* obj = ref.get();
                if (!obj || s->p.empty()) return;
                // No points were given, or they all coincide: there is no length to divide by.
                if (s->p.size() == 1 || s->cum.back() <= 0) { obj->transform().SetPosition(s->p.back()); return; }
                // Clamped, so an ease that overshoots waits at an end of the path.
                float target = std::clamp(e, 0.f, 1.f) * s->cum.back();
                // Finds the segment holding the target distance: with cum 0, 4, 10 and target 7 it
                // is segment 1, at t = 3 / 6. The loop bound keeps seg + 1 a valid index.
                std::size_t seg = 0;
                while (seg + 2 < s->cum.size() && s->cum[seg + 1] < target) ++seg;
                float segLen = s->cum[seg + 1] - s->cum[seg];
                float t = segLen > 0 ? (target - s->cum[seg]) / segLen : 1;
                obj->transform().SetPosition(at(s->p, seg, t));
              });
}

Tween& Float(Object& o, float from, float to, float d, std::function<void(float)> set) {
  auto ref = o.ref();
  return Make(o.world(), ref, true, d, nullptr,
              [ref, from, to, set](float e, int) { if (ref) set(mathf::Lerp(from, to, e)); });
}

// Bound to no object, so nothing stops it early except a kill; whatever set captures must live as
// long as the tween.
Tween& Float(World& w, float from, float to, float d, std::function<void(float)> set) {
  return Make(w, {}, false, d, nullptr, [from, to, set](float e, int) { set(mathf::Lerp(from, to, e)); });
}

// get is called once, when the delay is over, and not at creation.
Tween& To(Object& o, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  auto from = std::make_shared<float>();
  auto ref = o.ref();
  return Make(o.world(), ref, true, d, [ref, from, get] { if (ref) *from = get(); },
              [ref, from, to, set](float e, int) { if (ref) set(mathf::Lerp(*from, to, e)); });
}

TweenSequence& Sequence(World& w) {
  auto s = std::make_shared<TweenSequence>();
  TweenSequence& r = *s;
  w.tweens().Add(std::move(s));
  return r;
}

// A tween of zero length whose delay is the wait: GoTo finishes it in the step that reaches the
// delay, and that runs f. If the object is destroyed first, f is not called.
Tween& DelayedCall(Object& o, float seconds, std::function<void()> f) {
  Tween& t = Make(o.world(), o.ref(), true, 0, nullptr, [](float, int) {});
  t.SetDelay(seconds).OnComplete(std::move(f));
  return t;
}

int Kill(Object& o, bool complete) { return o.world().tweens().KillTarget(o, complete); }

}  // namespace tween
}  // namespace eng

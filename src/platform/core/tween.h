#pragma once
// Tweens: values that move over time with an ease, advanced once a frame (step 5 of the tick).
// A tween's start value is taken when it first runs (after its delay). A tween whose target
// object is destroyed stops silently: no more updates, no completion callback.
//
//   eng::tween::Move(obj, {0, 3, 0}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([]{ ... });
//   auto& s = eng::tween::Sequence(world); s.Append(eng::tween::Scale(obj, {2,2,1}, .2f)); ...
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/curve.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {

class Object;
class World;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
                  InOutSine, InBack, OutBack, InOutBack, OutElastic, OutBounce, Curve };
enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360 };

/// Eased value of t in [0, 1] (Curve is handled by the tween).
float EaseValue(Ease e, float t, float overshoot = 1.70158f);

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween& SetEase(Ease e, float overshoot = 1.70158f) { ease_ = e; overshoot_ = overshoot; return *this; }
  Tween& SetEase(AnimationCurve c) { ease_ = Ease::Curve; curve_ = std::move(c); return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  /// loops < 0 repeats for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  /// With true the tween runs on unscaled time (it keeps moving while the game is paused).
  Tween& SetUpdate(bool unscaled) { unscaled_ = unscaled; return *this; }
  Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  Tween& OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
  /// Identifies the tween for KillAll(id); targets are the usual key.
  Tween& SetId(int id) { id_ = id; return *this; }

  /// Stops it; with complete, jumps to the end and calls the completion first.
  void Kill(bool complete = false);
  bool IsActive() const { return !killed_; }
  bool IsComplete() const { return completed_; }
  /// One loop, without the delay.
  virtual float Duration() const { return duration_; }
  /// Whole length: delay plus every loop (infinite loops count once).
  float FullDuration() const { return delay_ + Duration() * float(loops_ < 0 ? 1 : std::max(1, loops_)); }
  Object* target() const;
  int id() const { return id_; }

 protected:
  friend class TweenManager;
  friend class TweenSequence;
  /// Takes the start values.
  virtual void Startup() {}
  /// Sets the value for eased progress e in loop number loop.
  virtual void Apply(float e, int loop) = 0;
  /// Moves the tween to time t since its start (delay included); returns true once complete.
  virtual bool GoTo(float t);
  bool TargetGone() const;
  float Eased(float t) const;

  Ref<Object> target_;
  bool hasTarget_ = false;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;  // the library's default ease
  float overshoot_ = 1.70158f;
  AnimationCurve curve_;
  bool unscaled_ = false;
  bool started_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool inSequence_ = false;
  bool fresh_ = true;  // created this frame: its first update only starts it
  int id_ = 0;
  std::function<void()> onComplete_, onUpdate_;
};

/// A tween of any value, through a start hook and a setter.
class ValueTween : public Tween {
 public:
  ValueTween(Ref<Object> target, bool hasTarget, float duration, std::function<void()> startup,
             std::function<void(float, int)> apply);
 protected:
  void Startup() override { if (startup_) startup_(); }
  void Apply(float e, int loop) override { apply_(e, loop); }
 private:
  std::function<void()> startup_;
  std::function<void(float, int)> apply_;
};

/// Parts played one after another (Append) or together (Join), with intervals and callbacks.
class TweenSequence : public Tween {
 public:
  TweenSequence& Append(Tween& t);
  TweenSequence& Join(Tween& t);
  TweenSequence& Insert(float at, Tween& t);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> f);
  float Duration() const override { return duration_; }
 protected:
  void Apply(float, int) override {}
  bool GoTo(float t) override;
 private:
  struct Item { float start; std::shared_ptr<Tween> tween; std::function<void()> callback; bool fired = false; };
  void Adopt(Tween& t);
  std::vector<Item> items_;
  float lastStart_ = 0;
  float prevLocal_ = -1;
};

/// All running tweens of a world.
class TweenManager {
 public:
  void Add(std::shared_ptr<Tween> t) { tweens_.push_back(std::move(t)); }
  /// Advances every tween; removes finished and killed ones.
  void Update(float dt, float unscaledDt);
  /// Kills the tweens whose target is o (with complete: they jump to their end first).
  int KillTarget(const Object& o, bool complete = false);
  int KillId(int id);
  std::size_t Count() const { return tweens_.size(); }
  void Remove(const Tween* t);
 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  bool updating_ = false;
  std::vector<const Tween*> removed_;  // removed during an update, erased at its end
};

namespace tween {
Tween& Move(Object& o, Vec3 to, float duration);
Tween& MoveX(Object& o, float to, float duration);
Tween& MoveY(Object& o, float to, float duration);
Tween& LocalMove(Object& o, Vec3 to, float duration);
Tween& Scale(Object& o, Vec3 to, float duration);
/// Turns the local z-rotation to degrees; FastBeyond360 takes the full difference (1800 + a is
/// five turns), Fast the shortest way.
Tween& RotateZ(Object& o, float degrees, float duration, RotateMode mode = RotateMode::Fast);
/// Moves along a smooth Catmull-Rom curve from the current position through the points.
Tween& Path(Object& o, std::vector<Vec3> points, float duration);
/// A float from `from` to `to`, bound to o's life.
Tween& Float(Object& o, float from, float to, float duration, std::function<void(float)> set);
/// A float not bound to any object (the caller keeps what set touches alive).
Tween& Float(World& w, float from, float to, float duration, std::function<void(float)> set);
/// A value read at start by get, bound to o (fades use this through the render layer).
Tween& To(Object& o, std::function<float()> get, std::function<void(float)> set, float to, float duration);
TweenSequence& Sequence(World& w);
/// Calls f after seconds of game time (a delayed call), bound to o.
Tween& DelayedCall(Object& o, float seconds, std::function<void()> f);
int Kill(Object& o, bool complete = false);
}  // namespace tween

}  // namespace eng

/*
 * Plays star celebrations one at a time from a queue shared by all stars. InvokeAnimation queues a
 * star with its resting place, PlayNext takes the oldest and PlayAnimation runs its tweens. Their
 * completion calls Landed, which clears the playing flag and starts the next star.
 */
#include "ui/start_animation.h"

#include "flow/clocks/clock_manager.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/render_tweens.h"

namespace cub {

namespace {
const eng::ResetOnNewProcess kReset{"StartAnimation", [] { StartAnimation::Reset(); }};
constexpr float kLaterSeconds = 0.2f;
constexpr float kGlowSeconds = 1.f;
constexpr float kGlowTurn = 180.f;
constexpr float kGrowScale = 5.5f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kReturnSeconds = 0.6f;
constexpr float kLandingSeconds = 1.f;
}  // namespace

std::deque<StartAnimation::Pending> StartAnimation::Ani;
bool StartAnimation::_playing = false;
eng::Ref<StartAnimation> StartAnimation::current_;

void StartAnimation::Reset() {
  Ani.clear();
  _playing = false;
  current_.reset();
}

// A star destroyed in mid-flight never reaches Landed, so the flag alone would stay set and block
// the queue; its dead ref makes this false again.
bool StartAnimation::Playing() { return _playing && current_; }

void StartAnimation::InvokeAnimation() {
  if (_hasReady) return;
  // The resting place is recorded now, while the star is still there, because PlayAnimation moves
  // it away and resets its rotation.
  Ani.push_back({ref<StartAnimation>(), transform().position(), transform().rotation()});
  _hasReady = true;
  if (!Playing()) PlayNext();
}

void StartAnimation::PlayNext() {
  // Stars that are gone are dropped without stopping the queue; the loop ends at the first one it
  // can start.
  while (!Ani.empty()) {
    Pending p = Ani.front();
    Ani.pop_front();
    if (StartAnimation* star = p.star.get()) {
      eng::Object* root = star->RootParent();
      // Without a root object the star starts at its own target, so it grows and shrinks in place.
      star->PlayAnimation(root ? root->transform().position() : p.target, p.target, p.rotation);
      return;
    }
  }
}

void StartAnimation::LaterAnimation(eng::Vec3 start, eng::Vec3 target, float rotation) {
  auto self = ref<StartAnimation>();
  ClockManager::Instance().CreateTriggerClock(kLaterSeconds, [self, start, target, rotation] {
    if (auto* s = self.get()) s->PlayAnimation(start, target, rotation);
  }, ClockTarget(*this));
}

eng::Object* StartAnimation::RootParent() const {
  if (eng::Object* o = world().Find("WorldCanvas")) return o;
  auto* canvas = object().GetComponentInParent<eng::Canvas>();
  return canvas ? &canvas->rootCanvas().object() : nullptr;
}

void StartAnimation::PlayAnimation(eng::Vec3 start, eng::Vec3 target, float rotation) {
  _playing = true;
  current_ = ref<StartAnimation>();
  eng::Object& star = object();
  star.SetActive(true);
  if (eng::Object* gold = lit.get()) gold->SetActive(true);
  eng::Vec3 here = star.transform().position();
  // Only x and y come from the start point; the star keeps its own z here and for the flight back.
  star.transform().SetPosition({start.x, start.y, here.z});
  star.transform().SetLocalScale({0, 0, 0});
  star.transform().SetRotation(0);

  // The glow goes just behind the star among its siblings (later siblings draw on top).
  eng::Transform* parent = star.transform().parent();
  if (eng::Object* glow = world().Instantiate(glowTemplate, star.transform().position(), 0,
                                              parent ? &parent->object() : nullptr)) {
    star.transform().SetAsLastSibling();
    eng::tween::RotateZ(*glow, kGlowTurn, kGlowSeconds, eng::RotateMode::FastBeyond360);
    if (auto* img = glow->GetComponentInChildren<eng::Image>(true)) {
      eng::tween::Fade(*img, 0.f, kGlowSeconds).SetEase(eng::Ease::Linear);
    }
    eng::World* w = &world();
    auto glowRef = glow->ref();
    eng::tween::DelayedCall(*glow, kGlowSeconds, [w, glowRef] { if (auto* g = glowRef.get()) w->Destroy(*g); });
  }

  auto self = ref<StartAnimation>();
  eng::Vec3 to{target.x, target.y, here.z};
  auto& seq = eng::tween::Sequence(world());
  // Append waits for the step before it and Join runs alongside it: the star grows from 0 to 0.5
  // s, then turns, shrinks and flies home together until 1.1 s. The glow has faded by 1.0 s,
  // before the landing.
  seq.Append(eng::tween::Scale(star, {kGrowScale, kGrowScale, 1}, kGrowSeconds).SetEase(eng::Ease::OutElastic));
  seq.Append(eng::tween::RotateZ(star, rotation, kReturnSeconds, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear));
  seq.Join(eng::tween::Scale(star, {1, 1, 1}, kReturnSeconds));
  seq.Join(eng::tween::Move(star, to, kReturnSeconds).SetEase(eng::Ease::InBack));
  seq.OnComplete([self] {
    if (auto* s = self.get()) s->Landed();
  });
}

void StartAnimation::Landed() {
  // The star is a widget: its landing effect goes beside it, on the same canvas.
  eng::Transform* parent = transform().parent();
  if (eng::Object* fx = world().Instantiate(landingEffect, transform().position(), 0, parent ? &parent->object() : nullptr))
    world().Destroy(*fx, kLandingSeconds);
  // The flag has to be cleared before PlayNext, which sets it again for the next star; in the
  // reverse order that star would count as not playing and another could start over it.
  _playing = false;
  PlayNext();
}

}  // namespace cub

/*
 * Runs the ready-go banner from being shown to handing the level start on. OnEnable parks both
 * pieces off to the right and leaves the start to a clock, which calls Animate. The text and the
 * background then move independently, and only the background's end, or a timer of the same
 * length, changes the status.
 */
#include "flow/game/pre_play_animation.h"

#include "flow/clocks/clock_manager.h"
#include "flow/game/banner_layout.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {
constexpr eng::Vec3 kFlat{1, 0.2f, 1};
}  // namespace

float PrePlayAnimation::BannerWidth() const { return banner::Width(*this, bgImage.get()); }

void PrePlayAnimation::OnEnable() {
  float width = BannerWidth();
  if (auto* text = readyGoText.get()) banner::SetLocalX(*text, kTextOffset);
  if (auto* bg = bgImage.get()) banner::SetLocalX(*bg, width);
  auto self = ref<PrePlayAnimation>();
  // Naming self as the target drops the clock unrun if the banner is destroyed during the delay.
  ClockManager::Instance().CreateTriggerClock(kStartDelay, [self] {
    if (auto* p = self.get()) p->Animate();
  }, self);
}

void PrePlayAnimation::Animate() {
  if (auto* sound = SoundBase::Instance()) sound->PlaySwish(0);
  float width = BannerWidth();
  if (auto* text = readyGoText.get()) {
    text->transform().SetLocalScale(kFlat);
    // With the default times the text takes 0.3 + 0.5 + 0.2 = 1.0 s, the same as the background's
    // slide, so both finish together.
    auto& seq = eng::tween::Sequence(world());
    seq.Append(eng::tween::LocalMove(*text, banner::WithLocalX(*text, 0), enter).SetEase(eng::Ease::OutBack));
    seq.Join(eng::tween::Scale(*text, {1, 1, 1}, enter));
    seq.AppendInterval(wait);
    seq.Append(eng::tween::LocalMove(*text, banner::WithLocalX(*text, -kTextOffset), leave).SetEase(eng::Ease::InBack));
    seq.Join(eng::tween::Scale(*text, kFlat, leave));
  }
  auto self = ref<PrePlayAnimation>();
  auto finish = [self] {
    auto* p = self.get();
    if (!p) return;
    if (auto* sound = SoundBase::Instance()) sound->PlaySwish(1);
    GameEvent::SetGameStatus(GameState::Tutorial);
    p->object().SetActive(false);
  };
  if (auto* bg = bgImage.get()) {
    eng::tween::LocalMove(*bg, banner::WithLocalX(*bg, -width), enter + wait + leave).OnComplete(finish);
  } else {
    // Without a background the same total time still has to lead to finish, or the status would
    // never move on to Tutorial.
    eng::tween::DelayedCall(object(), enter + wait + leave, finish);
  }
}

}  // namespace cub

/*
 * Runs the win banner from the moment it is enabled until the status moves on to WinMenu. OnEnable
 * places the parts, then Animate starts separate tracks for text, icon and background that run
 * side by side; a part that is not set just has no track. The background's track also carries the
 * finish step, with a plain delay standing in when there is no background.
 */
#include "flow/game/win_banner_animation.h"

#include "flow/game/banner_layout.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {
constexpr eng::Vec3 kFlatText{1, 0.2f, 1};
constexpr eng::Vec3 kFlatIcon{1, 0.1f, 1};
constexpr eng::Vec3 kFull{1, 1, 1};
}  // namespace

float WinBannerAnimation::BannerWidth() const { return banner::Width(*this, bgImage.get()); }

void WinBannerAnimation::OnEnable() {
  const float width = BannerWidth();
  if (auto* bg = bgImage.get()) banner::SetLocalX(*bg, width);
  if (auto* text = winText.get()) banner::SetLocalX(*text, kTextOffset);
  if (auto* i = icon.get()) banner::SetLocalX(*i, kTextOffset);
  // A banner shown again would still have the effects on from its last run.
  for (auto& fx : startEffect)
    if (auto* o = fx.get()) o->SetActive(false);
  Animate();
}

void WinBannerAnimation::Animate() {
  const float width = BannerWidth();
  if (auto* text = winText.get()) {
    text->transform().SetLocalScale(kFlatText);
    // Join runs a step alongside the one appended before it, so the text moves and stretches
    // together: 0.3 s in, 2 s held, 0.4 s out.
    auto& seq = eng::tween::Sequence(world());
    seq.Append(eng::tween::LocalMove(*text, banner::WithLocalX(*text, 0), kEnter).SetEase(eng::Ease::OutBack));
    seq.Join(eng::tween::Scale(*text, kFull, kEnter));
    seq.AppendInterval(kHold);
    seq.Append(eng::tween::LocalMove(*text, banner::WithLocalX(*text, -kLeaveOffset), kExit));
    seq.Join(eng::tween::Scale(*text, kFlatText, kExit));
  }
  if (auto* i = icon.get()) {
    i->transform().SetLocalScale(kFlatIcon);
    auto self = ref<WinBannerAnimation>();
    auto& seq = eng::tween::Sequence(world());
    seq.Append(eng::tween::LocalMove(*i, banner::WithLocalX(*i, 0), kEnter));
    // The swell starts at 0.3 s and lasts 2 * 0.5 = 1 s, so the effects come on 1.3 s after the
    // start.
    seq.Append(eng::tween::Scale(*i, kFull, kHold * 0.5f).SetEase(eng::Ease::OutElastic).OnComplete([self] {
      if (auto* a = self.get())
        for (auto& fx : a->startEffect)
          if (auto* o = fx.get()) o->SetActive(true);
    }));
    seq.AppendInterval(kHold * 0.7f);
    seq.Append(eng::tween::Scale(*i, kFlatIcon, kHold * 0.3f).SetEase(eng::Ease::InBack));
    seq.Append(eng::tween::LocalMove(*i, banner::WithLocalX(*i, -kLeaveOffset), kExit));
  }
  auto self = ref<WinBannerAnimation>();
  auto finish = [self] {
    auto* a = self.get();
    if (!a) return;
    if (auto* sound = SoundBase::Instance()) sound->PlaySwish(1);
    // Hidden before the status changes, since setting the status runs the WinMenu handlers.
    a->object().SetActive(false);
    GameEvent::SetGameStatus(GameState::WinMenu);
  };
  // 2 + 0.3 + 0.4 = 2.7 s, the same length as the text's track.
  const float total = kHold + kEnter + kExit;
  if (auto* bg = bgImage.get())
    eng::tween::LocalMove(*bg, banner::WithLocalX(*bg, -width), total).OnComplete(finish);
  else
    eng::tween::DelayedCall(object(), total, finish);
}

}  // namespace cub

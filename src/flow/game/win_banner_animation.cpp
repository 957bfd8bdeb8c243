#include "flow/game/win_banner_animation.h"

#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {
constexpr eng::Vec3 kFlatText{1, 0.2f, 1};
constexpr eng::Vec3 kFlatIcon{1, 0.1f, 1};
constexpr eng::Vec3 kFull{1, 1, 1};

void SetLocalX(eng::Object& o, float x) {
  eng::Vec3 p = o.transform().localPosition();
  o.transform().SetLocalPosition({x, p.y, p.z});
}

eng::Vec3 WithX(const eng::Object& o, float x) {
  eng::Vec3 p = o.transform().localPosition();
  return {x, p.y, p.z};
}
}  // namespace

float WinBannerAnimation::BannerWidth() const {
  auto* bg = bgImage.get();
  float bgWidth = bg ? eng::RectOf(*bg).size().x : 0;
  auto* canvas = object().GetComponentInParent<eng::Canvas>();
  float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1;
  float screenWidth = float(eng::Screen::width()) / (scale > 0 ? scale : 1);
  return (bgWidth + screenWidth) * 0.5f;
}

void WinBannerAnimation::OnEnable() {
  const float width = BannerWidth();
  if (auto* bg = bgImage.get()) SetLocalX(*bg, width);
  if (auto* text = winText.get()) SetLocalX(*text, kTextOffset);
  if (auto* i = icon.get()) SetLocalX(*i, kTextOffset);
  for (auto& fx : startEffect)
    if (auto* o = fx.get()) o->SetActive(false);
  Animate();
}

void WinBannerAnimation::Animate() {
  const float width = BannerWidth();
  if (auto* text = winText.get()) {
    text->transform().SetLocalScale(kFlatText);
    auto& seq = eng::tween::Sequence(world());
    seq.Append(eng::tween::LocalMove(*text, WithX(*text, 0), kEnter).SetEase(eng::Ease::OutBack));
    seq.Join(eng::tween::Scale(*text, kFull, kEnter));
    seq.AppendInterval(kHold);
    seq.Append(eng::tween::LocalMove(*text, WithX(*text, -kLeaveOffset), kExit));
    seq.Join(eng::tween::Scale(*text, kFlatText, kExit));
  }
  if (auto* i = icon.get()) {
    i->transform().SetLocalScale(kFlatIcon);
    auto self = ref<WinBannerAnimation>();
    auto& seq = eng::tween::Sequence(world());
    seq.Append(eng::tween::LocalMove(*i, WithX(*i, 0), kEnter));
    seq.Append(eng::tween::Scale(*i, kFull, kHold * 0.5f).SetEase(eng::Ease::OutElastic).OnComplete([self] {
      if (auto* a = self.get())
        for (auto& fx : a->startEffect)
          if (auto* o = fx.get()) o->SetActive(true);
    }));
    seq.AppendInterval(kHold * 0.7f);
    seq.Append(eng::tween::Scale(*i, kFlatIcon, kHold * 0.3f).SetEase(eng::Ease::InBack));
    seq.Append(eng::tween::LocalMove(*i, WithX(*i, -kLeaveOffset), kExit));
  }
  auto self = ref<WinBannerAnimation>();
  auto finish = [self] {
    auto* a = self.get();
    if (!a) return;
    if (auto* sound = SoundBase::Instance()) sound->PlaySwish(1);
    a->object().SetActive(false);
    GameEvent::SetGameStatus(GameState::WinMenu);
  };
  const float total = kHold + kEnter + kExit;
  if (auto* bg = bgImage.get())
    eng::tween::LocalMove(*bg, WithX(*bg, -width), total).OnComplete(finish);
  else
    eng::tween::DelayedCall(object(), total, finish);
}

}  // namespace cub

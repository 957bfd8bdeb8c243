/*
 * Runs a panel's opening and closing animations: enabling it plays the sound and then PlayOpen,
 * while CloseAnimated shrinks the window and hands over to a callback. Both kill the running
 * tweens first, so a panel can turn around halfway.
 */
#include "ui/ui_base.h"

#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/render_tweens.h"
#include "presentation/sound_base.h"

namespace cub {

void UiBase::SoundInOpen() {
  if (auto* s = SoundBase::Instance()) s->PlaySwish(0);
}

void UiBase::UiClose() {
  if (auto* s = SoundBase::Instance()) {
    s->PlaySound(s->click);
    s->PlaySwish(1);
  }
}

void UiBase::PlaySoundButton() {
  if (auto* s = SoundBase::Instance()) s->PlaySound(s->click);
}

void UiBase::OnEnable() {
  SoundInOpen();
  PlayOpen();
}

void UiBase::PlayOpen() {
  // Cleared here so that a panel reopened while closing can be closed again, even if the killed
  // close tween never completes.
  closing_ = false;
  eng::Object* w = window.get();
  if (eng::CanvasGroup* g = fade.get()) {
    eng::tween::Kill(g->object());
    g->alpha = 0;
    eng::tween::Fade(*g, 1, kOpenSeconds * 0.6f).SetEase(eng::Ease::OutQuad).SetUpdate(true);
  }
  // Without a window there is nothing to scale, so OnFinished runs at once, inside this call.
  if (!w) {
    opening_ = false;
    OnFinished();
    return;
  }
  opening_ = true;
  eng::tween::Kill(*w);
  w->transform().SetLocalScale({kOpenFromScale, kOpenFromScale, 1});
  auto self = ref<UiBase>();
  eng::tween::Scale(*w, {1, 1, 1}, kOpenSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true).OnComplete([self] {
    if (UiBase* b = self.get()) {
      b->opening_ = false;
      b->OnFinished();
    }
  });
}

void UiBase::CloseAnimated(std::function<void()> then) {
  if (closing_) return;  // a second tap while it closes
  closing_ = true;
  eng::Object* w = window.get();
  if (!w || !object().activeInHierarchy()) {
    // With nothing to animate, the callback runs before CloseAnimated returns. The flag is cleared
    // first, so the callback finds the panel ready for another open or close.
    closing_ = false;
    if (then) then();
    return;
  }
  eng::tween::Kill(*w);
  if (eng::CanvasGroup* g = fade.get()) {
    eng::tween::Kill(g->object());
    eng::tween::Fade(*g, 0, kCloseSeconds).SetEase(eng::Ease::InQuad).SetUpdate(true);
  }
  auto self = ref<UiBase>();
  eng::tween::Scale(*w, {kCloseToScale, kCloseToScale, 1}, kCloseSeconds)
      .SetEase(eng::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self, then = std::move(then)] {
        // The callback runs even if the panel is gone by now, so it must not rely on the panel
        // being alive.
        if (UiBase* b = self.get()) b->closing_ = false;
        if (then) then();
      });
}

}  // namespace cub

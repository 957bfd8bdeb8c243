/*
 * Turns game states and shots into skeleton animations. Awake finds the skeleton and listens for
 * finished tracks, so that the end of "1" leads into "2". Play and PlayOnce store the requested
 * name before they look for the skeleton, so lastAnimation is right even when there is none. The
 * callbacks hold a ref to this component and do nothing once it is empty.
 */
#include "play/kuma_ani.h"

#include "flow/event_register.h"
#include "platform/core/object.h"
#include "platform/render/skeleton_animation.h"

namespace cub {

void KumaAni::Awake() {
  if (!ani) {
    if (auto* s = object().GetComponentInChildren<eng::SkeletonAnimation>(true)) ani = s->ref<eng::SkeletonAnimation>();
  }
  if (auto* s = ani.get()) {
    auto self = ref<KumaAni>();
    completeId_ = s->complete.Subscribe(self, [self](const eng::TrackEntry& e) {
      if (auto* k = self.get()) k->OnComplete(e);
    });
  }
}

void KumaAni::OnDestroy() {
  if (auto* s = ani.get()) s->complete.Unsubscribe(completeId_);
}

void KumaAni::OnComplete(const eng::TrackEntry& e) {
  // The wind-up flows into the hold pose.
  if (e.animation == "1") Play("2");
}

void KumaAni::Play(std::string_view name) {
  _lastAnimation = std::string(name);
  auto* s = ani.get();
  if (!s) return;
  // With the default table "1" gets a single pass, and its completion is what OnComplete waits
  // for.
  auto it = repeats.find(name);
  int passes = it == repeats.end() ? 0 : it->second;
  if (passes <= 0)
    s->SetAnimation(0, name, true);
  else
    s->SetAnimationRepeat(0, name, passes);
}

void KumaAni::PlayOnce(std::string_view name) {
  _lastAnimation = std::string(name);
  if (auto* s = ani.get()) s->SetAnimationRepeat(0, name, 1);
}

void KumaAni::Register() {
  auto self = ref<KumaAni>();
  auto& reg = EventRegister::Instance();
  reg.GetState(GameState::WinBanner)->Enter.Add(self, [self] { if (auto* k = self.get()) k->Play("tiao"); });
  reg.GetState(GameState::OutOfMoves)->Enter.Add(self, [self] { if (auto* k = self.get()) k->Play("idle"); });
  reg.GetState(GameState::Playing)->Enter.Add(self, [self] {
    // Idle loops by default, so asking again would only restart it.
    if (auto* k = self.get())
      if (k->_lastAnimation != "idle") k->Play("idle");
  });
}

void KumaAni::Throw() { Play("idle"); }

}  // namespace cub

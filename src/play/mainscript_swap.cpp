// The swap of the launcher bubble and the next bubble (the swap button's action). It costs no
// move and may be repeated; the extra box's bubble takes no part.
#include "field/ball.h"
#include "field/bouncer.h"
#include "field/level_data.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {
constexpr float kSwapSeconds = 0.3f;
}

void mainscript::ChangeBoost() {
  Square* launcher = boxCatapults.get();
  Square* next = boxSeconds.get();
  Ball* current = launcher ? launcher->Busy() : nullptr;
  Ball* following = next ? next->Busy() : nullptr;
  if (!current || !following) return;
  // A rainbow or power-up bubble stays where it is: it was given for this shot.
  if (current->colorBoost || current->PowerUp() != Powerups::NONE) return;
  if (LevelData::LimitAmount() <= 1) return;
  if (Square::waitForAnim) return;

  if (auto* fx = launcher->aim_boost_effect.get()) fx->SetActive(false);
  if (auto* sound = SoundBase::Instance()) sound->PlaySwish(0);
  Square::waitForAnim = true;

  auto* srA = current->spriteRenderer.get();
  auto* srB = following->spriteRenderer.get();
  if (srA && srB) std::swap(srA->sortingOrder, srB->sortingOrder);
  current->newBall = false;

  auto arriving = following->ref<Ball>();
  eng::tween::Move(following->object(), launcher->transform().position(), kSwapSeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([arriving] {
        Ball* b = arriving.get();
        if (auto* hop = b ? b->object().GetComponent<bouncer>() : nullptr) {
          hop->newBall();
        } else {
          if (b) b->newBall = true;
          Square::waitForAnim = false;  // never leave the boxes locked
        }
      });
  eng::tween::Move(current->object(), next->transform().position(), kSwapSeconds).SetEase(eng::Ease::Linear);

  // At once, not after the moves: the launcher box's Busy write makes `following` the
  // launching bubble.
  next->SetBusy(current);
  launcher->SetBusy(following);
}

}  // namespace cub

#include "play/targets/cub.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/renderer2d.h"
#include "platform/render/skeleton_animation.h"
#include "presentation/sound_base.h"

namespace cub {

void Cub::Start() {
  if (auto* sound = SoundBase::Instance()) {
    sound->PlaySound(sound->pops);
    sound->PlaySoundsRandom(sound->baby);
  }
  _randomPos = {eng::Vec2{0.9f, -3.6f}, eng::Vec2{3.08f, -2.7f}};
  StartSequence(Fall());
}

eng::Co Cub::Fall() {
  float x = eng::Random::Range(_randomPos[0].x, _randomPos[1].x);
  float y = eng::Random::Range(_randomPos[0].y, _randomPos[1].y);
  _targetPos = {x, y, y};
  if (auto* g = sg.get()) g->sortingOrder = int(x * 100);
  const double startTime = world().time().time;
  const eng::Vec3 startPos = transform().position();
  eng::Log::Debug("Cub: frame {} freed at ({}, {}), lands at ({}, {})", world().time().frameCount, startPos.x,
                  startPos.y, x, y);
  float fraction = 0;
  while (fraction < 1) {
    fraction = float((world().time().fixedTime - startTime) / kFallSeconds);
    transform().SetPosition(eng::Vec3::Lerp(startPos, _targetPos, std::clamp(fraction, 0.f, 1.f)));
    co_await eng::FixedStep();
  }
  Land();
}

void Cub::Land() {
  landed_ = true;
  if (auto* k = litteKuma.get()) k->SetAnimationRepeat(0, "2", 1);
  if (auto* a = anim.get()) a->SetTrigger("idle");
  if (auto* s = shadow.get()) s->SetActive(true);
  if (auto* p = parachute.get()) p->SetActive(false);
  transform().SetPosition(_targetPos);
  transform().SetRotation(0);
}

}  // namespace cub

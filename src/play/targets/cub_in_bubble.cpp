/*
 * Counts frame time up to a drawn wait, fires the trigger and starts again from zero with a new
 * draw, so whatever a frame overshoots is dropped.
 */
#include "play/targets/cub_in_bubble.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"

namespace cub {

// The upper end of a whole-number Range is exclusive, hence the + 1 that lets 19 come up.
float cub_in_bubble::DrawWait() { return float(eng::Random::Range(kMinWait, kMaxWait + 1)); }

void cub_in_bubble::Awake() {
  if (!anim)
    if (auto* a = object().GetComponentInChildren<eng::Animator>(true)) anim = a->ref<eng::Animator>();
  _waitTime = DrawWait();
}

void cub_in_bubble::Update() {
  _realTime += world().time().DeltaTime();
  if (_realTime < _waitTime) return;
  _realTime = 0;
  if (auto* a = anim.get()) a->SetTrigger("idle");
  _waitTime = DrawWait();
}

}  // namespace cub

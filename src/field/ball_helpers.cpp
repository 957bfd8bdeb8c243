// Helpers shared by the bubble's source files.
#include "field/ball_helpers.h"

#include <algorithm>

#include "field/ball.h"
#include "field/field_host.h"
#include "field/wait_for_destroy_component.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "presentation/sound_base.h"

namespace cub::ball_detail {

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
std::string TemplateName(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Null colliders and colliders of destroyed objects both give null, so raw query results can be
// passed in unchecked.
Ball* BallOf(const eng::Collider2D* c) {
  return c && !c->object().IsDestroyed() ? c->object().GetComponent<Ball>() : nullptr;
}

std::vector<Ball*> BallsInCircle(eng::World& w, eng::Vec2 centre, float radius, eng::LayerMask mask) {
  static std::vector<eng::Collider2D*> colliders;  // kept between calls; BallOf runs no game code
  eng::Physics2D::OverlapCircleAll(w, centre, radius, mask, colliders);
  // A bubble can carry both a box and a circle collider, so one query may report it twice. The
  // linear search keeps the first sighting, which preserves the query order.
  std::vector<Ball*> out;
  for (auto* c : colliders)
    if (Ball* b = BallOf(c); b && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  return out;
}

// Entries whose bubble no longer exists are dropped in the same pass, so dead references do not
// keep the list from becoming empty. Without a level controller there is no list and nothing
// happens.
void LeaveDestroyingBalls(const Ball& b) {
  if (FieldHost* host = FieldHost::Current())
    std::erase_if(host->destroyingBalls, [&b](const eng::Ref<Ball>& r) { return r.get() == &b || !r; });
}

void RemovePendingMarker(eng::Object& o) {
  if (auto* m = o.GetComponent<WaitForDestroyComponent>()) o.world().Destroy(*m);
}

void PlaySound(std::string_view set, int index) {
  if (auto* s = SoundBase::Instance()) s->PlayAt(s->ClipsNamed(set), index);
}

void PlayRandomSound(std::string_view set) {
  if (auto* s = SoundBase::Instance()) s->PlaySoundsRandom(s->ClipsNamed(set));
}

}  // namespace cub::ball_detail

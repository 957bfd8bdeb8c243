/*
 * Keeps the effect turned towards the launcher box and the bolt stretched to it until the sparks
 * stop. Start, OnEnable and Update share Face, which does nothing while the box is unknown.
 */
#include "play/boosts/light_container_lamp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/square.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/particle_burst.h"

namespace cub {

void LightContainerLamp::Start() {
  if (!catapult)
    if (auto* box = world().Find(Square::kCatapultName)) catapult = box->ref();
  Face();
}

void LightContainerLamp::OnEnable() {
  if (auto* sparks = ps.get()) sparks->Play();
  Face();
}

void LightContainerLamp::Update() {
  Face();
  if (auto* sparks = ps.get(); sparks && sparks->isStopped()) object().SetActive(false);
}

void LightContainerLamp::Face() {
  auto* box = catapult.get();
  if (!box) return;
  const eng::Vec3 from = transform().position();
  const eng::Vec3 to = box->transform().position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Coinciding points give no direction, so the last pose stays. Otherwise a launcher straight
  // below has an angle of -90, and adding 90 leaves the effect unrotated.
  if (distance < 1e-4f) return;
  // Local -y towards the launcher.
  transform().SetRotation(std::atan2(dy, dx) * 180.f / std::numbers::pi_v<float> + 90.f);
  if (auto* b = bolt.get()) {
    const eng::Vec3 parentScale = transform().lossyScale();
    // World distance becomes local length: 6 units at scale 2 give a reach of 3, so the bolt's
    // centre sits at -1.5 and a boltLength of 1.5 is scaled by 2.
    const float reach = distance / std::max(1e-4f, std::abs(parentScale.y));
    b->transform().SetLocalPosition({0, -reach / 2, b->transform().localPosition().z});
    const eng::Vec3 s = b->transform().localScale();
    b->transform().SetLocalScale({s.x, reach / std::max(1e-4f, boltLength), s.z});
  }
}

}  // namespace cub

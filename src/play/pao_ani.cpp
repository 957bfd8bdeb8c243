/*
 * Animates the cannon's squash on a shot and turns its parent transform towards the pointer. The
 * pointer goes from screen to world to the measuring rectangle's space, where AimAngle yields an
 * angle or refuses, leaving the last rotation.
 */
#include "play/pao_ani.h"

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace cub {
namespace {
constexpr float kDeadZone = 10;  // local units above the rectangle's centre
}

void PaoAni::Throw() {
  auto& seq = eng::tween::Sequence(world());
  seq.Append(eng::tween::Scale(object(), {1.2f, 0.6f, 1}, 0.2f).SetEase(curve));
  seq.Append(eng::tween::Scale(object(), {1, 1, 1}, 0.5f));
}

bool PaoAni::AimAngle(eng::Vec2 local, float& degrees) {
  if (local.y < kDeadZone) return false;
  // Angle is unsigned, so the side comes from x: (10, 10) gives -45 and (-10, 10) gives 45. The
  // dead zone keeps results within 90 degrees of upright.
  float a = eng::Vec2::Angle(local, {0, 1});
  degrees = local.x >= 0 ? -a : a;  // clockwise towards the right
  return true;
}

void PaoAni::LookAtRotation() {
  auto* cam = eng::Camera::main(world());
  auto* rect = parent.get();
  eng::Transform* pivot = transform().parent();
  if (!cam || !rect || !pivot) return;
  eng::Vec2 screen = eng::Input::mousePosition();
  eng::Vec3 worldPoint = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  eng::Vec3 local = rect->transform().InverseTransformPoint(worldPoint);
  float degrees = 0;
  if (AimAngle(local, degrees)) pivot->SetLocalRotation(degrees);
}

}  // namespace cub

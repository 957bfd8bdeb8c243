/*
 * Turns a span of x into the scale and position of one sprite. Awake sets the object's place from
 * the camera size, and each method that changes left or right ends in Apply, which redraws the
 * span.
 */
#include "play/remain_line.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace cub {

void RemainLine::Awake() {
  if (auto* cam = eng::Camera::main(world())) {
    eng::Vec3 p = transform().position();
    if (cam->orthographicSize == 5) transform().SetPosition({0, 5.8f, p.z});
    if (cam->orthographicSize == 6) transform().SetPosition({0, 6.7f, p.z});
  }
  Apply();
}

void RemainLine::UpdateLine(int step) {
  left = float(step) * 0.5f - kHalfWidth;
  right = kHalfWidth - float(step) * 0.5f;
  Apply();
}

void RemainLine::ResetLine() {
  left = -kHalfWidth;
  right = kHalfWidth;
  Apply();
}

void RemainLine::Apply() {
  // The sprite is stretched in x to span left..right; its height stays as the scene set it.
  auto* sr = object().GetComponent<eng::SpriteRenderer>();
  if (!sr || !sr->sprite) return;
  float pictureWidth = sr->sprite->Size().x;
  if (pictureWidth <= 0) return;
  eng::Vec3 s = transform().localScale();
  // UpdateLine(4) gives -6..6, so width is 12 and a picture 2 units wide gets an x scale of 6.
  // From step 16 on the ends meet or cross, and the width stays at 0 instead of mirroring the
  // sprite.
  float width = std::max(0.f, right - left);
  transform().SetLocalScale({width / pictureWidth, s.y, s.z});
  eng::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({(left + right) * 0.5f, p.y, p.z});
}

}  // namespace cub

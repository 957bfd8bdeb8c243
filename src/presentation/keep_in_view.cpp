/*
 * Pulls an object back into the camera's view once the frame's movement is done. LateUpdate
 * measures the half extent anew each frame, so text that grows or scales is followed, and passes
 * it with the visible rectangle to Clamp. The object's position is taken as the centre of its box.
 */
#include "presentation/keep_in_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"

namespace cub {

eng::Vec2 KeepInView::Clamp(eng::Vec2 centre, eng::Vec2 half, eng::Rect view, float margin, float topInset) {
  auto fit = [](float c, float h, float lo, float hi) {
    // Handled first because std::clamp needs its lower bound not to exceed the upper one. With lo
    // 0.1, hi 9.9 and h 1, a centre at 9.5 moves to 8.9.
    if (hi - lo < 2 * h) return (lo + hi) / 2;
    return std::clamp(c, lo + h, hi - h);
  };
  return {fit(centre.x, half.x, view.x + margin, view.x + view.w - margin),
          fit(centre.y, half.y, view.y + margin, view.y + view.h - margin - topInset)};
}

eng::Vec2 KeepInView::HalfExtent() {
  const eng::Vec3 scale = transform().lossyScale();
  eng::Vec2 size{};
  if (auto* text = object().GetComponentInChildren<eng::Text>()) {
    size = text->preferredSize();
    // The outline sticks out on both sides, hence twice its distance; the sign only tells its
    // direction.
    if (auto* outline = text->object().GetComponent<eng::Outline>(); outline && outline->enabled())
      size = size + eng::Vec2{2 * std::fabs(outline->effectDistance.x), 2 * std::fabs(outline->effectDistance.y)};
    // The text may sit on a child with a scale of its own, so its scale is used and not this
    // object's.
    const eng::Vec3 ts = text->transform().lossyScale();
    return {size.x * std::fabs(ts.x) / 2, size.y * std::fabs(ts.y) / 2};
  }
  if (auto* rt = object().GetComponent<eng::RectTransform>()) size = rt->size();
  return {size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2};
}

void KeepInView::LateUpdate() {
  const eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  const eng::Vec3 p = transform().position();
  const eng::Vec2 at = Clamp({p.x, p.y}, HalfExtent(), cam->VisibleWorldRect(), margin, topInset);
  if (at.x != p.x || at.y != p.y) transform().SetPosition({at.x, at.y, p.z});
}

}  // namespace cub

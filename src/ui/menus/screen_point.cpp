#include "ui/menus/screen_point.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"

namespace cub {

eng::Vec2 ScreenPointOf(const eng::Object& o) {
  eng::Vec3 world = o.transform().position();
  if (const auto* rt = o.GetComponent<eng::RectTransform>()) {
    rt->Sync();
    const eng::Rect r = rt->rect();
    world = o.transform().TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
  }
  // Screen canvases are laid out in screen pixels; anything else is seen by the camera.
  const eng::Canvas* canvas = o.GetComponentInParent<eng::Canvas>();
  if (canvas && canvas->rootCanvas().isScreenSpace()) return {world.x, world.y};
  if (const eng::Camera* cam = eng::Camera::main(o.world())) {
    const eng::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

}  // namespace cub

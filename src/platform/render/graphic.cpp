/*
 * Gives widgets their common basis: a rectangle obtained through RectOf as early as Awake, a
 * combined colour, and a hit test done in the widget's local space.
 */
#include "platform/render/graphic.h"

#include "platform/core/object.h"
#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "platform/render/rect_transform.h"

namespace eng {

void Graphic::Awake() { RectOf(object()); }

RectTransform& Graphic::rectTransform() { return RectOf(object()); }

Canvas* Graphic::canvas() const { return object().GetComponentInParent<Canvas>(); }

Color Graphic::FinalColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

bool Graphic::HitTest(Vec2 rasterPoint, const ViewMapping& view) {
  Vec3 world = view.ToWorld(rasterPoint);
  // ToWorld returns z = 0, so the widget's own z is used to put the point on its plane.
  Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  return rectTransform().rect().Contains({local.x, local.y});
}

}  // namespace eng

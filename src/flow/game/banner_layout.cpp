/*
 * Places sliding banners along x: Width gives the distance to start or end at, and the position
 * helpers change x alone so that y and z stay as they were.
 */
#include "flow/game/banner_layout.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"

namespace cub::banner {

float Width(const eng::Component& banner, eng::Object* background) {
  float bgWidth = background ? eng::RectOf(*background).size().x : 0;
  auto* canvas = banner.object().GetComponentInParent<eng::Canvas>();
  float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1;
  // Pixels become canvas units: at scale 2 a 1920-pixel screen is 960 units, so a 1000-unit
  // background gives (1000 + 960) / 2 = 980.
  float screenWidth = float(eng::Screen::width()) / (scale > 0 ? scale : 1);
  return (bgWidth + screenWidth) * 0.5f;
}

void SetLocalX(eng::Object& o, float x) {
  eng::Vec3 p = o.transform().localPosition();
  o.transform().SetLocalPosition({x, p.y, p.z});
}

eng::Vec3 WithLocalX(const eng::Object& o, float x) {
  eng::Vec3 p = o.transform().localPosition();
  return {x, p.y, p.z};
}

}  // namespace cub::banner

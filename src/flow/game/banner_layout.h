#pragma once
// What the sliding banners (ready-go, win) share: their width and moves along x in canvas units.
#include "platform/core/math.h"

namespace eng {
class Component;
class Object;
}  // namespace eng

namespace cub::banner {

/// Half of (the background's width + the screen's width), in the banner canvas's units.
float Width(const eng::Component& banner, eng::Object* background);
/// Puts o at local x, keeping its y and z.
void SetLocalX(eng::Object& o, float x);
/// o's local position with x replaced.
eng::Vec3 WithLocalX(const eng::Object& o, float x);

}  // namespace cub::banner

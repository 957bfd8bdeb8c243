#pragma once
// Where an object shows on the screen, in pixels (y up): the middle of a widget on a screen
// canvas, or a world object (or a widget on a world-space canvas) through the main camera.
// Panels use it to open from a button that lives on another canvas or in the world.
#include "platform/core/math.h"

namespace eng {
class Object;
}

namespace cub {

eng::Vec2 ScreenPointOf(const eng::Object& o);

}  // namespace cub

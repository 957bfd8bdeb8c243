#pragma once
// A collider's shape in world space as the simulation holds it: what the debug view draws and
// what the queries test against.
#include <array>

#include "platform/core/math.h"

namespace eng {

class Collider2D;

enum class ShapeKind { Circle, Box };

struct ColliderShape {
  const Collider2D* collider = nullptr;
  ShapeKind kind = ShapeKind::Circle;
  Vec2 center;                     // circle centre, or box centre
  float radius = 0;                // circles only
  std::array<Vec2, 4> corners{};   // boxes only, anticlockwise
  bool isTrigger = false;
  int layer = 0;
  bool onBody = false;             // rides on a Rigidbody2D (else static)
};

}  // namespace eng

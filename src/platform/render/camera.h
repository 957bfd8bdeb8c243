#pragma once
// An orthographic camera looking down the z axis: it shows orthographicSize world units above
// and below its position, and as much across as the screen's aspect allows. Children of the
// camera's object move with it. Screen points are pixels from the lower-left corner (y up).
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace eng {

class World;

class Camera : public Component {
 public:
  /// Half the visible height in world units; default 5.
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x1F2A44);
  /// Object layers this camera draws.
  LayerMask cullingMask = layers::kAll;
  /// Among several cameras the one with the lowest depth is the main one when none is tagged.
  float depth = 0;

  /// World point under a screen point (z of the result = the camera's z + screen.z).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Screen point of a world point (z = distance in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Viewport point (0..1 across the screen) of a world point, and back.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// Screen pixels per world unit at the current screen size.
  float PixelsPerUnit() const;
  /// World-space rectangle the camera shows.
  Rect VisibleWorldRect() const;

  /// The object tagged "MainCamera" with a camera, else the active camera of lowest depth; null
  /// when the scene has none.
  static Camera* main(const World& w);
};

}  // namespace eng

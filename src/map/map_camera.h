#pragma once
// The map's camera: one finger (or the mouse's primary button) drags the map, and a released
// drag keeps gliding and slows to a stop. The view always stays inside Bounds. Each frame it
// also decides whether the markers take clicks: not while a menu or panel is open.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace cub {

class MapCamera : public eng::Component {
 public:
  eng::Ref<eng::Camera> Camera;  // the camera on this object when not set
  /// The rectangle the view must stay inside (world units; x, y the lower-left corner).
  eng::Rect Bounds{-8, -8, 16, 16};
  /// Drag velocity in screen pixels a frame (previous minus current finger position).
  eng::Vec2 deltaV;
  /// A finger is down.
  bool touched = false;

  /// Whether a panel of the panel manager is open; the UI layer installs it. Without one only
  /// the menus under "MenuManager" count.
  static void SetPanelOpenQuery(std::function<bool(const eng::World&)> query);
  /// True when a child of the root "MenuManager" is active or a panel is open.
  static bool AnyMenuOpen(const eng::World& w);

  /// The camera position that keeps a view of `orthographicSize` (half height) at `aspect`
  /// (width / height) inside bounds. A view larger than the bounds ends at the upper limit.
  static eng::Vec2 ClampToBounds(eng::Vec2 position, float orthographicSize, float aspect, eng::Rect bounds);
  /// Moves the camera to a point (x, y; z stays), clamped to the bounds.
  void SetPosition(eng::Vec2 position);
  /// Applies the bounds to the current position.
  void ClampPosition();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void HandleTouch();
  eng::Vec2 ScreenToWorld(eng::Vec2 screen) const;

  eng::Vec2 lastPosition_;
};

}  // namespace cub

#pragma once
// One level marker on the map: its number, lock and stars, the point on the path where the
// character stands, and the touch feedback (a little larger under the pointer, smaller while
// pressed). A release over the marker reports the click to the map; a press that lands on a
// widget over the marker belongs to the widget.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace cub {

class MapLevel : public eng::Component {
 public:
  int Number = 0;           // 1-based level number
  bool IsLocked = false;
  int StarsCount = 0;       // 0..3
  eng::Ref<eng::Object> Lock;       // shown while locked
  eng::Ref<eng::Object> PathPivot;  // where the character stands
  int PathWaypoint = 0;     // the pivot's waypoint on the map's path
  /// When not empty, reaching the level loads this scene.
  std::string SceneName;
  eng::Ref<eng::Object> StarsHoster, Star1, Star2, Star3;  // separated stars
  eng::Ref<eng::Object> SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;
  float OverScale = 1.05f;
  float ClickScale = 0.95f;
  /// Radius of the touch area round the marker's centre, in the marker's local units.
  float TouchRadius = 0.5f;
  /// A finger that moves more than this part of the screen height between press and release
  /// drags the map instead of clicking.
  static constexpr float kTapSlop = 0.015f;

  /// Stores both; shows the stars for isLocked ? 0 : starsCount, and Lock exactly when locked.
  void UpdateState(int starsCount, bool isLocked);
  /// StarsHoster when n > 0; Star1 when n > 0, Star2 when n > 1, Star3 when n > 2;
  /// SolidStars0..3 each exactly when n equals its index.
  void UpdateStars(int n);
  /// Where the character stands (the pivot, or the marker itself without one).
  eng::Vec3 PivotPosition() const;
  /// The marker's scale when it was created.
  eng::Vec3 initialScale() const { return initialScale_; }
  /// Whether a world point lies in the touch area.
  bool Contains(eng::Vec2 worldPoint) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ScaleBy(float factor);

  eng::Vec3 initialScale_{1, 1, 1};
  bool over_ = false;
  bool pressed_ = false;
  eng::Vec2 pressScreen_;
};

}  // namespace cub

#pragma once
// Keeps a canvas's "SafeArea" child inside the screen's safe area (cut-outs, rounded corners)
// and announces orientation and resolution changes. All helpers share one record of the screen;
// only the first registered helper watches it, and a changed safe area is re-applied on all.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/screen.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace cub {

class CanvasHelper : public eng::Component {
 public:
  /// Raised after the orientation changed (isLandscape already updated).
  static eng::Event<> onOrientationChange;
  /// Raised after the resolution changed.
  static eng::Event<> onResolutionChange;
  /// True in either landscape orientation, as of the last orientation change.
  static bool isLandscape;

  /// Registers the helper and finds its canvas, rectangle and "SafeArea" child; the first
  /// helper ever created records the screen.
  void Awake() override;
  /// Applies the safe area once.
  void Start() override;
  /// The first registered helper watches resolution, orientation and safe area.
  void Update() override;
  void OnDestroy() override;

  /// Sets the "SafeArea" child's anchors from the screen's safe area (nothing without one).
  void ApplySafeArea();

  /// Forgets the helpers and the recorded screen, as at process start (tests).
  static void Reset();

 private:
  static void RecordScreen();
  static void ResolutionChanged();
  static void OrientationChanged();

  eng::Ref<eng::Canvas> canvas_;
  eng::Ref<eng::RectTransform> rect_;
  eng::Ref<eng::RectTransform> safeArea_;
};

}  // namespace cub

#pragma once
// Keeps a short-lived text of the world (a praise word, a floating score) wholly inside the
// main camera's view: after everything has moved in a frame, the object is shifted just enough
// that its text, outline included, sits `margin` inside the view's edges and below the top bar.
// Texts placed where something happened (a pop at the wall, a catch below the screen's bottom)
// thus stay readable on every screen shape.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cub {

class KeepInView : public eng::Component {
 public:
  /// World units kept free along every edge of the view.
  float margin = 0.1f;
  /// World units at the top of the view taken by the top bar (kept free too).
  float topInset = 0;

  void LateUpdate() override;

  /// Where a box of half-extent `half` centred at `centre` must go to lie inside `view` shrunk
  /// by the margins (centred where the view is too small).
  static eng::Vec2 Clamp(eng::Vec2 centre, eng::Vec2 half, eng::Rect view, float margin, float topInset);

 private:
  /// Half the size, in world units, of what this object shows (its text when it has one).
  eng::Vec2 HalfExtent();
};

}  // namespace cub

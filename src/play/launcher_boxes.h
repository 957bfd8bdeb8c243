#pragma once
// The behaviours of the three launcher boxes. Each box is a grid cell (Square) placed in the
// scene and recognised by its name; every frame, unless Square::waitForAnim is set, the cell
// calls UnBusy when it is empty and InBusy when it holds a bubble (field/box_action.h). Bubbles move up the chain
// extra box ("boxFirst") -> next-bubble box ("boxSecond") -> launcher box ("boxCatapult"), and
// each box refills itself as far as the moves left allow: the launcher bubble is always there,
// the next bubble only while more than 1 move is left, the extra bubble only while more than 2.
#include <memory>
#include <string_view>

#include "field/box_action.h"

namespace cub {

/// The box behaviour for a launcher slot's name ("boxCatapult", "boxSecond", "boxFirst"), or
/// null for any other name.
std::shared_ptr<BoxAction> MakeBoxAction(Square& square, std::string_view name);

/// The launcher box: pulls the next bubble up with a hop when it is empty in Playing and
/// forgets its bubble once it has been shot.
class BoxCatapult : public BoxAction {
 public:
  using BoxAction::BoxAction;
  void UnBusy() override;
  void InBusy() override;
};

/// The next-bubble box: takes the extra box's bubble while the extra switch boost is on,
/// otherwise creates a bubble when the moves left allow; forgets a bubble that left it.
class BoxSecond : public BoxAction {
 public:
  using BoxAction::BoxAction;
  void UnBusy() override;
  void InBusy() override;
  /// Takes the extra box's bubble with a hop.
  virtual void InExtra();
  /// Creates a new bubble here when the status and the moves left allow.
  virtual void UnExtra();
};

/// The extra box, used only while the extra switch boost is on.
class BoxFirst : public BoxAction {
 public:
  using BoxAction::BoxAction;
  void UnBusy() override;
  void InBusy() override;
  /// Creates a new bubble here when the status and the moves left allow.
  virtual void InExtra();

  bool _enabledWheel = false;  // "CanvasPot/Pot/Wheel" has been shown once
};

/// How far a bubble may drift from the next-bubble box and the extra box before the box
/// forgets it (world units).
inline constexpr float kSecondBoxReach = 0.9f;
inline constexpr float kFirstBoxReach = 2.0f;

}  // namespace cub

#pragma once
// One grid cell ("square"): its row and column, the bubble that occupies it, and the trigger box
// that flying bubbles touch when they arrive. The three launcher slots "boxCatapult",
// "boxSecond" and "boxFirst" share this class; for them the cell runs the box behaviour the
// scene gave it every frame (field/box_action.h).
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class BoxCollider2D;
class Object;
}  // namespace eng

namespace cub {

class Ball;
class BoxAction;
class Square;

class Square : public eng::Component {
 public:
  static constexpr std::string_view kCatapultName = "boxCatapult";
  static constexpr std::string_view kSecondName = "boxSecond";
  static constexpr std::string_view kFirstName = "boxFirst";

  /// The bubble occupying the cell, or null.
  Ball* Busy() const;
  /// The Busy write: on "boxCatapult" the bubble becomes the controller's lauchingBall; unless
  /// it is NotSorting its attached pictures are re-sorted, its square becomes this cell, its
  /// colliders are set up for the field and a "centerball" is drawn at order 100. In every case
  /// busy becomes b (null included).
  void SetBusy(Ball* b);

  eng::Ref<Ball> busy;     // written directly where the side effects of SetBusy are not wanted
  float offset = 0;        // 0 on even rows, the builder's offsetStep on odd rows
  int row = 0, col = 0;    // position in the grid
  eng::Ref<eng::BoxCollider2D> boxCollider;  // the cell's contact box (a trigger)
  eng::Ref<eng::Object> aim_boost_effect;    // launcher slot: shown while the aim boost is on
  eng::Ref<eng::Object> boxFirst, boxSecond; // launcher slots: the boxes further down the chain
  std::string _thisName;                     // the object's name, read at creation
  std::shared_ptr<BoxAction> _boxAction;     // launcher slots only, given by the scene
  /// While true, launcher slots skip their per-frame box action.
  static bool waitForAnim;

  /// Shows aim_boost_effect on "boxCatapult" while the aim boost is active.
  void CheckAimBoost();
  /// Enables the contact boxes of this cell's 1-ring.
  void EnableMeshesAround();
  /// Switches this cell's contact box on or off (no-op without one).
  void SetColliderEnabled(bool on);
  /// Whether this cell's contact box is enabled.
  bool ColliderEnabled() const;

  /// Reads the name and finds the contact box.
  void Awake() override;
  /// Launcher slots: UnBusy when empty, InBusy when occupied, unless waitForAnim. Other cells
  /// are visited once and then left out of the per-frame pass.
  void Update() override;
  /// Named as one of the three launcher slots.
  bool IsLauncherSlot() const;
  /// A lasting collision with a bubble ("ball" in its name) fills an empty cell directly. Only
  /// a solid contact counts: a cell's own box is a trigger, so a bubble flying through an
  /// enabled cell does not claim it.
  void OnCollisionStay2D(const eng::Collision2D& c) override;

  /// waitForAnim back to false (tests start "a new process").
  static void Reset();

 private:
  void TakeStayingBall(eng::Object& other);
};

}  // namespace cub

#pragma once
// The per-frame behaviour of a launcher slot. The three launcher boxes are grid cells (Square)
// that, every frame unless Square::waitForAnim is set, call UnBusy when empty and InBusy when
// they hold a bubble. The behaviours themselves belong to the launcher (play/launcher_boxes.h);
// the scene gives each slot its behaviour when it builds the slot.
namespace cub {

class Square;

class BoxAction {
 public:
  explicit BoxAction(Square& box) : BoxSquare(&box) {}
  virtual ~BoxAction() = default;
  BoxAction(const BoxAction&) = delete;
  BoxAction& operator=(const BoxAction&) = delete;

  /// The box's own cell; it owns this behaviour, so the pointer lives as long as we do.
  Square* BoxSquare;

  /// The box is empty (called every frame while waitForAnim is false).
  virtual void UnBusy() {}
  /// The box holds a bubble (called every frame while waitForAnim is false).
  virtual void InBusy() {}
};

}  // namespace cub

#pragma once
// Pointer events for widgets: finds the topmost raycast-target widget under a screen point
// (screen canvases from the highest sorting order down, then world-space canvases front to
// back), presses and clicks buttons, and answers "is the pointer over a UI element" for
// eng::Input. Runs in the world's input phase, after the input state of the frame is made.
#include <memory>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {

class Button;
class Graphic;
class World;

class UiEventSystem {
 public:
  explicit UiEventSystem(World& world) : world_(world) {}
  /// Attaches the event system to the world, hooks it into the input phase (after
  /// Input::BeginFrame) and installs it as Input's pointer-over-UI test.
  static UiEventSystem& Install(World& world);

  /// The topmost widget taking hits at a screen point (pixels, y up), or null.
  Graphic* Raycast(Vec2 screen) const;
  /// The button a hit on this widget goes to: the nearest one on it or above it.
  static Button* ButtonFor(Graphic* hit);
  /// Reads this frame's pointer state: presses on down, clicks on an up over the pressed button.
  void Process();

 private:
  World& world_;
  Ref<Button> pressed_;
};

}  // namespace eng

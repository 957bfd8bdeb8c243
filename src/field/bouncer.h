#pragma once
// The launcher-slot component of a bubble: the glides between the launcher slots (bounceTo,
// bounceToCatapult, in bouncer_moves.cpp) and a copy of the matching flood-fill step that the
// bubble's own step alternates with (in ball_match.cpp, beside the bubble's own).
#include <cstdint>

#include "field/ball.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cub {

class bouncer : public eng::Component {
 public:
  /// Glides to a launcher slot: 0.3 s straight in Playing, at once in WinProccess, else nothing.
  void bounceTo(eng::Vec3 position);
  /// Glides to the shooting slot on a curve in 0.3 s; on arrival the bubble may be shot.
  void bounceToCatapult(eng::Vec3 position);
  // The arrival step shared by the hop to the launcher box and the swap
  /// The bubble reached the launcher box: it may be shot, waitForAnim clears, and the launcher
  /// box shows its aiming-boost effect when that boost is on.
  void newBall();
  /// One flood-fill step of matching from this bubble, as Ball::CheckNextNearestColor does.
  void checkNextNearestColor(BallList& b, std::int32_t counter);
};

}  // namespace cub

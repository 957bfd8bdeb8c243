#pragma once
// The computation behind the aim line, kept apart from the dots so that the bot can ask the
// same question the player's aim line answers: where does a shot aimed at this point end, off
// which wall, on which bubble or in which top-row cell. DrawLine runs it every frame into the
// level controller's results (which the flight reads at release); the bot runs it on a copy.
#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class World;
struct RaycastHit2D;
}

namespace cub {

class Ball;
class Square;
class mainscript;

/// The three points of one aim line: [0] the launcher, [1] the first end (wall or bubble hit),
/// [2] the second end (after the bounce). One array serves all three lines in turn.
using AimPoints = std::array<eng::Vec2, 3>;

/// Per aim line (0, 1, 2): what the flight follows.
struct AimResults {
  std::array<eng::Ref<Ball>, 3> ballOnLine;     // the bubble the line ends on
  std::array<bool, 3> touchTheBorder{};         // it reached that bubble off a wall
  std::array<eng::Vec2, 3> collidingPoints{};   // where it met a wall
  std::array<eng::Ref<Square>, 3> reverseMesh;  // the empty cell a shot to the top border sticks in

  /// The level controller's current results.
  static AimResults From(mainscript& ms);
  /// Writes these results into the level controller.
  void To(mainscript& ms) const;
};

class AimTrace {
 public:
  static constexpr float kCastLength = 100;     // of the line from the launcher
  static constexpr float kMissLength = 10;      // the line shown past anything that is not a target
  static constexpr float kBounceCastLength = 1000;
  static constexpr float kLeftLean = 10;        // degrees, the side offset when aiming left
  static constexpr float kMirror = 180;         // the side offset when aiming right

  /// Computes aim line `num` towards aimPoint into points and results. Returns false when the
  /// cast met nothing at all; points and results are then as they were.
  /// roundLevel: the level's target is Round (no landing-cell look-up at the top border).
  static bool Draw(eng::World& w, AimPoints& points, eng::Vec2 aimPoint, int num, AimResults& r,
                   bool roundLevel);
  /// The same as two Draw calls in a row (what a finger held still for two frames computes),
  /// with one cast for line 0: the first call's only lasting effect on the second is the
  /// line's first end.
  static bool DrawHeld(eng::World& w, AimPoints& points, eng::Vec2 aimPoint, int num, AimResults& r,
                       bool roundLevel);
  /// The landing cell of a line that reaches the top border: the first empty cell met on the
  /// line from firstPos to endPos (nearest firstPos first), or none.
  static void GetReversSquare(eng::World& w, eng::Vec2 firstPos, eng::Vec2 endPos, int num, AimResults& r);

  /// 10 when the line's first end lay left of x = 0 before the wall step, else 180.
  static float SideOffset(eng::Vec2 firstEndBefore) { return firstEndBefore.x < 0 ? kLeftLean : kMirror; }
  /// The bounce vector (length 100) off a wall hit at `hit` by a line from `start`: straight up
  /// turned clockwise by sideOffset plus the angle between (start - hit) and straight up (hit
  /// right of x = 0) or straight down (hit left of it). 180 gives the exact mirror image about
  /// the vertical; 10 that image leaned a further 10 degrees from the vertical.
  static eng::Vec2 BounceVector(eng::Vec2 start, eng::Vec2 hit, float sideOffset);

 private:
  static void WallStep(eng::World& w, AimPoints& points, eng::Vec2 hit, bool topBorder, int num,
                       AimResults& r, bool roundLevel);
  /// A hit that does not decide the line (the launcher's own bubbles, the catcher, the borders
  /// a line passes through): the line runs on, shown kMissLength long.
  static void PassOver(AimPoints& points, eng::Vec2 dir, int num, AimResults& r);
  /// The hit that decides the line (a wall or a bubble) ends it.
  static void EndOn(eng::World& w, AimPoints& points, const eng::RaycastHit2D& h, int num, AimResults& r,
                    bool roundLevel);
  /// Draw's work on the hits of its cast.
  static void FollowHits(eng::World& w, AimPoints& points, eng::Vec2 dir,
                         const std::vector<eng::RaycastHit2D>& hits, int num, AimResults& r, bool roundLevel);
};

}  // namespace cub

#pragma once
// Small helpers shared by the bubble's source files (not part of the bubble's interface).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace eng {
class Object;
class World;
class Collider2D;
}  // namespace eng

namespace cub {

class Ball;

namespace ball_detail {

/// The name an object made from a template path gets when a bubble renames it: the last path
/// segment ("Prefabs/Shell" -> "Shell").
std::string TemplateName(std::string_view path);
/// Whether text contains part (the game recognises bubbles by "ball" in their names).
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
/// The bubble of a collider's object, or null.
Ball* BallOf(const eng::Collider2D* c);
/// The bubbles of the colliders overlapping a circle on one layer, each once, in query order.
std::vector<Ball*> BallsInCircle(eng::World& w, eng::Vec2 centre, float radius,
                                 eng::LayerMask mask = eng::Layers::Mask(eng::layers::kBall));
/// Takes a bubble off the level controller's list of bubbles being destroyed (its destruction
/// is over: it burst, or its shell opened and it stays).
void LeaveDestroyingBalls(const Ball& b);
/// Removes the pending-destruction marker from an object, if it has one.
void RemovePendingMarker(eng::Object& o);
/// Plays clip number `index` of a named sound set of the sound player (nothing without one).
void PlaySound(std::string_view set, int index = 0);
/// Plays a clip drawn uniformly from a named sound set.
void PlayRandomSound(std::string_view set);

}  // namespace ball_detail
}  // namespace cub

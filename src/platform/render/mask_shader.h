#pragma once
// The two mask looks the game's materials ask for, drawn by an image that carries such a
// material: a cover over the image's rectangle with a round hole.
//   "UI/CircleMask": the scene-change mask. "_Step" runs from 0 (all covered) to 14 (all
//     visible): the hole's radius is _Step / 14 of the distance from its centre to the
//     farthest corner. "_Center" (x, y as fractions of the rectangle) moves the hole; default
//     the middle.
//   "UI/GuideMask": the tutorial spotlight. "_Center" (x, y as fractions of the rectangle) and
//     "_Silder", the radius in canvas units.
#include <optional>

#include "platform/core/math.h"

namespace eng {

class Material;
class Transform;
class DrawList;
struct ViewMapping;

struct HoleMask {
  Vec2 centre;   // in the rectangle's local space
  float radius;  // canvas units
};

/// The hole a mask material describes for a rectangle, or nullopt for other shaders.
std::optional<HoleMask> MaskFor(const Material& m, Rect r);
/// Appends the cover of r minus the hole, as triangles.
void EmitHoleMask(DrawList& out, const Transform& t, Rect r, HoleMask hole, Color c, const ViewMapping& view);

}  // namespace eng

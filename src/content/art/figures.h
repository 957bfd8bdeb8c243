#pragma once
// Outlines of the recurring figures (drop, flame, leaf, heart), built as polygons from their
// parametric curves, and the cub's face, which bubbles, the parachute and icons share.
#include "content/art/canvas.h"

namespace cub::art {

/// A drop, round at the bottom and pointed at the top: width 2*r, total height h, its round part
/// centred on c.
Shape Teardrop(eng::Vec2 c, float r, float h);
/// A flame standing on c (the middle of its round base), `size` pixels tall, tip bent by `lean`
/// (-1..1, negative to the left).
Shape Flame(eng::Vec2 c, float size, float lean = 0.25f);
/// A pointed leaf from `base` to `tip`, widest (2*halfWidth) in the middle.
Shape Leaf(eng::Vec2 base, eng::Vec2 tip, float halfWidth);
/// A heart centred on c, `size` pixels wide.
Shape Heart(eng::Vec2 c, float size);

/// A green leaf with its midrib and a soft shine, from base to tip (used by icons and effects).
void PaintLeaf(Canvas& cv, eng::Vec2 base, eng::Vec2 tip, float halfWidth, float outline = 2.5f);
/// The bears' fur: the cubs' by default, the big bear's a shade deeper.
struct Fur {
  eng::Color light, base;
};
/// The cub's head (ears, face, eyes, muzzle, blush), head radius `r`, centred on c.
void PaintCubHead(Canvas& cv, eng::Vec2 c, float r, const Fur& fur);
void PaintCubHead(Canvas& cv, eng::Vec2 c, float r);
/// The whole cub sitting, head radius `r`, head centred on c; arms raised when `armsUp`.
void PaintCub(Canvas& cv, eng::Vec2 c, float r, bool armsUp);

}  // namespace cub::art

#pragma once
// The glossy sphere look shared by every bubble, the power-up balls and round badges.
#include "content/art/canvas.h"
#include "content/art/palette.h"

namespace cub::art {

/// Paints the body of a sphere of radius r at c in hue h: lit from the upper left, darker rim,
/// reflected light at the bottom. No gloss (see PaintGloss).
void PaintSphereBody(Canvas& cv, eng::Vec2 c, float r, const Hue& h);
/// The glass highlight over a sphere: a soft crescent at the upper left and a bright dot.
/// `strength` scales its opacity.
void PaintGloss(Canvas& cv, eng::Vec2 c, float r, float strength = 1);
/// A thin dark line just inside the sphere's edge, so bubbles read apart on any background.
void PaintRimLine(Canvas& cv, eng::Vec2 c, float r, eng::Color ink, float width = 2.5f);
/// Body, gloss and rim line together: a finished bubble.
void PaintSphere(Canvas& cv, eng::Vec2 c, float r, const Hue& h);

}  // namespace cub::art

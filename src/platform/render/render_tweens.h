#pragma once
// Tweens of the render layer's values: fades and colour changes of widgets, sprites and canvas
// groups, and image fills. Each is bound to the component's object and stops when the object
// or the component is gone; the start value is read when the tween starts (after its delay).
//   eng::tween::Fade(glowImage, 0, 1).SetEase(eng::Ease::Linear);
#include "platform/core/math.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class SpriteRenderer;
class Tween;

namespace tween {

/// Opacity (colour alpha) to `alpha` over `duration` seconds.
Tween& Fade(Graphic& g, float alpha, float duration);
Tween& Fade(SpriteRenderer& s, float alpha, float duration);
Tween& Fade(CanvasGroup& g, float alpha, float duration);
/// The whole colour, opacity included.
Tween& ColorTo(Graphic& g, Color to, float duration);
Tween& ColorTo(SpriteRenderer& s, Color to, float duration);
/// A filled image's fill amount (a gauge).
Tween& FillAmount(Image& i, float to, float duration);

}  // namespace tween
}  // namespace eng

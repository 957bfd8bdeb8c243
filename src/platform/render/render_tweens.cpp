/*
 * Builds tweens that drive one value of a render component: an alpha, a whole colour or a fill
 * amount. The public functions only pick the member; two templates hand To a getter and a setter
 * that share a Ref to the component. Once that Ref is empty the getter gives 0 and the setter does
 * nothing, so a late step doesn't touch a destroyed component.
 */
#include "platform/render/render_tweens.h"

#include <memory>

#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"

namespace eng::tween {
namespace {

// A float member of a component, read at start and set every step while the component lives.
template <class C, class Get, class Set>
Tween& MemberTo(C& c, Get get, Set set, float to, float duration) {
  Ref<C> ref = c.template ref<C>();
  return To(c.object(), [ref, get] { return ref ? get(*ref) : 0.f; },
            [ref, set](float v) { if (C* p = ref.get()) set(*p, v); }, to, duration);
}

// The colour of a component from its value at start to `to`.
template <class C>
Tween& ColourOf(C& c, Color to, float duration) {
  Ref<C> ref = c.template ref<C>();
  // Held by shared_ptr because the getter writes the start colour and the setter, a separate
  // closure, reads it after this function has returned.
  auto from = std::make_shared<Color>();
  // What is tweened is a blend weight from 0 to 1, not the colour: at 0.5 the colour stands
  // halfway between start and target.
  return To(c.object(), [ref, from] { if (ref) *from = ref->color; return 0.f; },
            [ref, from, to](float t) { if (C* p = ref.get()) p->color = Color::Lerp(*from, to, t); }, 1, duration);
}

}  // namespace

Tween& Fade(Graphic& g, float alpha, float duration) {
  return MemberTo(g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; }, alpha, duration);
}

Tween& Fade(SpriteRenderer& s, float alpha, float duration) {
  return MemberTo(s, [](SpriteRenderer& x) { return x.color.a; }, [](SpriteRenderer& x, float v) { x.color.a = v; },
                  alpha, duration);
}

Tween& Fade(CanvasGroup& g, float alpha, float duration) {
  return MemberTo(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; }, alpha,
                  duration);
}

Tween& ColorTo(Graphic& g, Color to, float duration) { return ColourOf(g, to, duration); }
Tween& ColorTo(SpriteRenderer& s, Color to, float duration) { return ColourOf(s, to, duration); }

Tween& FillAmount(Image& i, float to, float duration) {
  return MemberTo(i, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; }, to, duration);
}

}  // namespace eng::tween

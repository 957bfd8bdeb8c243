// Fades and colour tweens of the render layer: they start from the value at their start, land
// on the target, and stop quietly when the component or its object goes.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"

namespace {

class RenderTweens : public ::testing::Test {
 protected:
  void Run(float s) { for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) world.Tick(1.f / 60.f); }
  eng::World world;
};

TEST_F(RenderTweens, FadeStartsFromTheValueAtItsStartAndLands) {
  auto& img = world.CreateObject("glow").AddComponent<eng::Image>();
  eng::tween::Fade(img, 0, 1).SetEase(eng::Ease::Linear).SetDelay(0.5f);
  img.color.a = 0.8f;  // changed before the tween starts: that is where it starts from
  Run(1.0f);
  EXPECT_NEAR(img.color.a, 0.4f, 0.03f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(img.color.a, 0);
}

TEST_F(RenderTweens, ColourAndFillReachTheirTargets) {
  auto& s = world.CreateObject("dot").AddComponent<eng::SpriteRenderer>();
  eng::tween::ColorTo(s, eng::Color{1, 0, 0, 0.5f}, 0.3f);
  auto& gauge = world.CreateObject("lamp").AddComponent<eng::Image>();
  gauge.fillAmount = 0;
  eng::tween::FillAmount(gauge, 1.f / 15, 0.2f);
  Run(0.5f);
  EXPECT_EQ(s.color, (eng::Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(gauge.fillAmount, 1.f / 15);
}

TEST_F(RenderTweens, AGoneComponentOrObjectIsNotTouched) {
  // The component alone is destroyed: the tween runs on (its object lives) without touching it
  // (a sanitizer build catches a write to the freed component).
  eng::Object& o = world.CreateObject("star");
  auto& img = o.AddComponent<eng::Image>();
  eng::tween::Fade(img, 0, 0.5f);
  Run(0.1f);
  world.Destroy(img);
  Run(0.6f);
  EXPECT_EQ(o.GetComponent<eng::Image>(), nullptr);
  // The object is destroyed: the tween stops without its completion.
  eng::Object& o2 = world.CreateObject("star2");
  auto& s = o2.AddComponent<eng::SpriteRenderer>();
  bool completed = false;
  eng::tween::Fade(s, 0, 0.5f).OnComplete([&] { completed = true; });
  Run(0.1f);
  world.Destroy(o2);
  Run(1);
  EXPECT_FALSE(completed);
}

}  // namespace

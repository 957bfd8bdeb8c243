/*
 * Runs tweens and sequences inside a real World and checks object transforms, callback counts and
 * the number of live tweens. Time passes only when a test ticks the World, in steps of 1/60 s. The
 * first tick starts a tween without using up its duration, so tests that check a halfway value
 * spend one tick before calling Advance. The easing and curve checks call the functions directly
 * and need no World.
 */
#include <gtest/gtest.h>

#include "platform/core/tween.h"
#include "platform/core/world.h"

namespace {
using eng::World;

// Rounds to the nearest whole frame, so 0.25 s gives 15 ticks and 0.3 s gives 18.
void Advance(World& w, float seconds) {
  int n = int(seconds * 60 + 0.5f);
  for (int i = 0; i < n; ++i) w.Tick(1 / 60.f);
}

TEST(Tween, MoveWithDefaultEaseReachesTargetAndCompletesOnce) {
  World w;
  auto& o = w.CreateObject("O");
  int done = 0;
  eng::tween::Move(o, {3, 0, 0}, 0.5f).OnComplete([&] { ++done; });
  w.Tick(1 / 60.f);  // starts it
  Advance(w, 0.25f);
  // 15 of the 30 frames have counted here. Had the starting tick counted too, out-quad would give
  // about 2.35, outside the 0.02 tolerance.
  float mid = o.transform().position().x;
  EXPECT_NEAR(mid, 3 * eng::EaseValue(eng::Ease::OutQuad, 0.5f), 0.02);  // out-quad: 2.25 at half time
  Advance(w, 0.3f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(w.tweens().Count(), 0u);
}

TEST(Tween, ATweenOnADestroyedTargetStopsWithoutCallingIntoIt) {
  World w;
  auto& o = w.CreateObject("O");
  int done = 0, updates = 0;
  eng::tween::Scale(o, {2, 2, 1}, 0.5f).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
  Advance(w, 0.1f);
  int before = updates;
  w.Destroy(o);
  Advance(w, 1.f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(w.tweens().Count(), 0u);
}

TEST(Tween, RotationBeyond360TurnsTheFullWay) {
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  // FastBeyond360 keeps the full 1830 degrees, so half time gives 915. Fast takes the shorter way
  // to 350, which is -10, so half time gives -5.
  eng::tween::RotateZ(a, 1800 + 30, 1.f, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
  eng::tween::RotateZ(b, 350, 1.f, eng::RotateMode::Fast).SetEase(eng::Ease::Linear);
  w.Tick(1 / 60.f);
  Advance(w, 0.5f);
  EXPECT_NEAR(a.transform().localRotation(), 915, 2);
  EXPECT_NEAR(b.transform().localRotation(), -5, 0.5);  // shortest way: -10 over the whole
  Advance(w, 0.6f);
  EXPECT_FLOAT_EQ(a.transform().localRotation(), 1830);
}

TEST(Tween, SequencePlaysAppendedPartsInTurnAndJoinedPartsTogether) {
  World w;
  auto& o = w.CreateObject("O");
  std::vector<std::string> log;
  auto& s = eng::tween::Sequence(w);
  s.Append(eng::tween::MoveX(o, 1, 0.2f).SetEase(eng::Ease::Linear));
  s.Join(eng::tween::Scale(o, {2, 2, 1}, 0.2f).SetEase(eng::Ease::Linear));
  s.AppendCallback([&] { log.push_back("between"); });
  s.Append(eng::tween::MoveY(o, 1, 0.2f).SetEase(eng::Ease::Linear));
  s.OnComplete([&] { log.push_back("done"); });
  // The joined Scale runs beside MoveX and the callback takes no time, so the length is 0.2 + 0.2
  // and not 0.6.
  EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
  w.Tick(1 / 60.f);
  Advance(w, 0.1f);
  EXPECT_NEAR(o.transform().position().x, 0.5, 0.05);
  EXPECT_NEAR(o.transform().localScale().x, 1.5, 0.05);
  EXPECT_FLOAT_EQ(o.transform().position().y, 0);
  // This reaches 0.3 s: the first pair has ended at 0.2 s, the callback has run, and MoveY is
  // about halfway.
  Advance(w, 0.2f);
  EXPECT_EQ(log, std::vector<std::string>{"between"});
  EXPECT_FLOAT_EQ(o.transform().position().x, 1);
  EXPECT_GT(o.transform().position().y, 0.2);
  Advance(w, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"between", "done"}));
}

TEST(Tween, EasesHitTheirEndsAndOvershootWhereExpected) {
  using eng::Ease;
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack,
                 Ease::OutElastic, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_NEAR(eng::EaseValue(e, 0), 0, 1e-5) << int(e);
    EXPECT_NEAR(eng::EaseValue(e, 1), 1, 1e-5) << int(e);
  }
  EXPECT_LT(eng::EaseValue(Ease::InBack, 0.2f), 0);    // pulls back first
  EXPECT_GT(eng::EaseValue(Ease::OutBack, 0.7f), 1);   // overshoots
  EXPECT_GT(eng::EaseValue(Ease::OutElastic, 0.15f), 1);
  // Each key starts with its time and value, followed by two zero slopes, so the curve is flat at
  // its keys and symmetric between them: 0.25 gives 0.5.
  eng::AnimationCurve c({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_NEAR(c.Evaluate(0.5f), 1, 1e-6);
  EXPECT_NEAR(c.Evaluate(0.25f), 0.5, 1e-6);
  EXPECT_NEAR(c.Evaluate(2), 0, 1e-6);
}

TEST(Tween, PathThroughThreePointsPassesThemAndEndsOnTheLast) {
  World w;
  auto& o = w.CreateObject("O");
  eng::tween::Path(o, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1.f).SetEase(eng::Ease::Linear);
  float maxY = 0;
  w.Tick(1 / 60.f);
  for (int i = 0; i < 70; ++i) { w.Tick(1 / 60.f); maxY = std::max(maxY, o.transform().position().y); }
  // The path also ends at y = 1, so the upper side of the tolerance is what limits overshoot, to
  // 1.1.
  EXPECT_NEAR(maxY, 1, 0.1);
  EXPECT_EQ(o.transform().position(), eng::Vec3(3, 1, 0));
}

TEST(Tween, KillByTargetAndKillWithComplete) {
  World w;
  auto& o = w.CreateObject("O");
  int done = 0;
  eng::tween::MoveX(o, 5, 1.f).OnComplete([&] { ++done; });
  eng::tween::Scale(o, {3, 3, 1}, 1.f);
  w.Tick(1 / 60.f);
  // Passing true moves both tweens to their end values and fires OnComplete before Kill returns;
  // the result counts the tweens stopped.
  EXPECT_EQ(eng::tween::Kill(o, true), 2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 3);
}

}  // namespace

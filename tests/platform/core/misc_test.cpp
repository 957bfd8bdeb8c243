/*
 * Pins down the observable rules of small engine helpers: random ranges, layer masks, events, log
 * capture and 2D angles. The cases stand alone, but the random generator is static, so its test
 * seeds it before drawing. Order matters in the event and log cases, where the subscription or the
 * capture has to exist before the call it observes.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/event.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {

TEST(Random, RangesFollowTheEngineRulesAndSeedRepeats) {
  eng::Random::Seed(7);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[eng::Random::Range(1, 4)];
  EXPECT_EQ(seen.size(), 3u);  // 1, 2, 3: the upper end is excluded
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  EXPECT_EQ(eng::Random::Range(5, 2), 5);
  for (int i = 0; i < 2000; ++i) {
    float f = eng::Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  eng::Random::Seed(42);
  int a = eng::Random::Range(0, 1000000);
  eng::Random::Seed(42);
  EXPECT_EQ(eng::Random::Range(0, 1000000), a);
}

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(eng::Layers::NameToLayer("Ball"), 9);
  EXPECT_EQ(eng::Layers::NameToLayer("Mesh"), 10);
  EXPECT_EQ(eng::Layers::NameToLayer("NewBall"), 17);
  EXPECT_EQ(eng::Layers::NameToLayer("nope"), -1);
  EXPECT_EQ(eng::Layers::Mask(9), 512u);
  EXPECT_EQ(eng::Layers::GetMask({"Ball", "Mesh"}), 512u | 1024u);
}

TEST(Event, OwnerBoundHandlersDropWithTheirOwnerAndUnsubscribeDuringInvoke) {
  eng::World w;
  struct C : eng::Component {};
  auto& owner = w.CreateObject("O").AddComponent<C>();
  eng::Event<int> ev;
  int a = 0, b = 0;
  ev.Subscribe(owner.ref<C>(), [&](int v) { a += v; });
  // Declared before the subscription because the handler captures it by reference and reads it
  // only when invoked, after Subscribe has returned the real id. Removing itself on the first call
  // leaves b at 2, while a collects 2 + 3 = 5.
  eng::Event<int>::Id id = 0;
  id = ev.Subscribe([&](int v) { b += v; ev.Unsubscribe(id); });
  ev.Invoke(2);
  ev.Invoke(3);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 2);
  w.Destroy(owner.object());
  ev.Invoke(4);
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(ev.Empty());
}

TEST(Log, CaptureSeesLines) {
  eng::LogCapture cap;
  eng::Log::Warning("level {} line {}", 12, 4);
  EXPECT_TRUE(cap.Contains("level 12 line 4"));
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].level, eng::LogLevel::Warning);
}

TEST(Math, AngleAndRotationConventions) {
  EXPECT_NEAR(eng::Vec2::Angle({1, 0}, {0, 1}), 90, 1e-4);
  // The direction lies about 179.994 degrees from the x axis, just past the half turn; a signed
  // angle would come out near -180 instead.
  EXPECT_NEAR(eng::Vec2::Angle({1, 0}, {-1, -0.0001f}), 180, 1e-2);
  eng::Vec2 r = eng::mathf::Rotate({1, 0}, 90);  // positive turns anticlockwise
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
}

}  // namespace

// The animation stand-ins: clip playback by name with end notifications, animator triggers,
// skeletal animations with repeat counts and completion, and the particle burst's stopped state.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/clip_player.h"
#include "platform/render/draw_list.h"
#include "platform/render/particle_burst.h"
#include "platform/render/skeleton_animation.h"

namespace {

// Drives the playback components one 60 Hz frame at a time and checks what they report and how
// they move the object. The clip player and animator tests take their clips from Bounce, whose
// single track carries the scale from 1 to 2 over the clip's length, so the scale tells the
// playback time. Run calls add up within a test: the moment of a check is the sum of the runs
// before it. The particle seed test builds its own worlds instead of using the fixture.
eng::ClipRef Bounce(std::string name, float length, eng::WrapMode wrap = eng::WrapMode::Once) {
  auto c = std::make_shared<eng::AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->wrap = wrap;
  c->tracks.push_back({"", eng::ClipProperty::Scale, eng::AnimationCurve::Linear(0, 1, length, 2)});
  return c;
}

class Animation : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Rounds to whole frames, since a float product just under a whole number would lose one if
    // cut off: 0.25 s is 15 ticks.
    for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) world.Tick(1.f / 60.f);
  }
  eng::World world;
  // Must stay declared after world, which its initializer uses.
  eng::Object& obj = world.CreateObject("cub");
};

TEST_F(Animation, ClipPlaysByNameSetsCurvesAndReportsItsEnd) {
  auto& p = obj.AddComponent<eng::ClipPlayer>();
  p.AddClip(Bounce("animal_idle", 0.5f));
  std::vector<std::string> ended;
  p.finished.Subscribe([&](const std::string& n) { ended.push_back(n); });
  EXPECT_FALSE(p.Play("missing"));
  ASSERT_TRUE(p.Play("animal_idle"));
  Run(0.25f);
  // The scale grows by 2 a second, about 0.033 a frame, so the tolerance allows playback to be one
  // frame off.
  EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 0.05f);
  EXPECT_TRUE(p.IsPlaying("animal_idle"));
  Run(0.3f);
  EXPECT_EQ(ended, (std::vector<std::string>{"animal_idle"}));
  EXPECT_FALSE(p.isPlaying());
  // The end leaves the last value in place; the scale does not go back to 1.
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2);
}

TEST_F(Animation, LoopingClipsNeverEndAndFireEventsEachLoop) {
  auto& p = obj.AddComponent<eng::ClipPlayer>();
  // Works on a copy of the clip so that an event can be added before the player gets it.
  auto c = std::make_shared<eng::AnimationClip>(*Bounce("spin", 0.2f, eng::WrapMode::Loop));
  int hits = 0;
  c->events.push_back({0.1f, [&](eng::Object&) { ++hits; }});
  p.AddClip(c);
  int ends = 0;
  p.finished.Subscribe([&](const std::string&) { ++ends; });
  p.Play("spin");
  Run(1.0f);
  EXPECT_EQ(ends, 0);
  // Five passes of 0.2 s, with the event at 0.1, 0.3, 0.5, 0.7 and 0.9 s. It sits mid-pass, so a
  // frame more or less at the end cannot change the count.
  EXPECT_EQ(hits, 5);
}

TEST_F(Animation, AnimatorTakesTriggerTransitionsAndMovesOnWhenAClipEnds) {
  auto ctrl = std::make_shared<eng::AnimatorController>();
  ctrl->states = {{"wait", nullptr, 1, ""}, {"idle", Bounce("idle", 0.5f), 1, "wait"}};
  ctrl->transitions = {{"", "idle", "idle"}};
  auto& a = obj.AddComponent<eng::Animator>();
  a.controller = ctrl;
  Run(0.1f);
  EXPECT_EQ(a.currentState(), "wait");
  a.SetTrigger("idle");
  Run(0.1f);
  EXPECT_EQ(a.currentState(), "idle");
  // With the 0.1 s above, "idle" has had 0.7 s, more than its 0.5 s clip, so the animator has
  // moved on without a trigger.
  Run(0.6f);
  EXPECT_EQ(a.currentState(), "wait");
  a.SetBool("landed", true);
  EXPECT_TRUE(a.GetBool("landed"));
}

TEST_F(Animation, SkeletonReportsEachPassAndPlaysTheQueuedAnimationAfter) {
  auto& s = obj.AddComponent<eng::SkeletonAnimation>();
  s.animations = {{"idle", 1.0f, nullptr}, {"1", 0.5f, nullptr}, {"2", 0.25f, nullptr}};
  std::vector<std::string> log;
  s.complete.Subscribe([&](const eng::TrackEntry& e) { log.push_back(e.animation + "#" + std::to_string(e.completions)); });
  s.end.Subscribe([&](const eng::TrackEntry& e) { log.push_back("end " + e.animation); });
  EXPECT_EQ(s.SetAnimation(0, "nope", false), nullptr);
  s.SetAnimationRepeat(0, "2", 3);
  Run(1.0f);
  // Three passes of 0.25 s finish at 0.75 s, inside the run; the end comes once, after the last
  // completion.
  EXPECT_EQ(log, (std::vector<std::string>{"2#1", "2#2", "2#3", "end 2"}));
  log.clear();

  // The launcher bear: "1" once, then "2" when it completes.
  s.complete.Subscribe([&](const eng::TrackEntry& e) {
    // Without the name check, each finished pass of "2" would start "2" again.
    if (e.animation == "1") s.SetAnimation(0, "2", true);
  });
  s.SetAnimation(0, "1", false);
  Run(0.5f + 0.25f * 2 + 0.1f);
  EXPECT_EQ(log.front(), "1#1");
  EXPECT_EQ(s.GetCurrent(0)->animation, "2");
  EXPECT_TRUE(s.GetCurrent(0)->loop);

  s.SetAnimation(0, "idle", false);
  s.AddAnimation(0, "2", false, 0.5f);
  Run(1.2f);
  EXPECT_EQ(s.GetCurrent(0)->animation, "idle");  // idle ended at 1.0, the delay runs to 1.5
  // Reaches 1.6 s: "2" started at 1.5 and lasts 0.25 s, so it is still the current entry.
  Run(0.4f);
  EXPECT_EQ(s.GetCurrent(0)->animation, "2");
}

TEST_F(Animation, ParticleBurstStopsWhenItsParticlesHaveLived) {
  auto& ps = obj.AddComponent<eng::ParticleBurst>();
  ps.main.burstCount = 12;
  ps.main.lifetime = {0.2f, 0.4f};
  world.Tick(1.f / 60.f);  // plays on its first frame
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 12);
  Run(1.1f);  // one second of emission, then the last particles die
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
  ps.Play();
  // Both Play and Stop show in isStopped at once, with no tick between.
  EXPECT_FALSE(ps.isStopped());
  ps.Stop(true);
  EXPECT_TRUE(ps.isStopped());
}

// The scatter of a run's particles follows the run's seed, not how many systems the process
// made before: a second run in the same process draws the same particles.
TEST(ParticleSeeds, SameRunSameParticlesOtherSeedOthers) {
  auto scatter = [](std::uint64_t seed) {
    eng::Random::Seed(seed);
    eng::World w;
    eng::Object& o = w.CreateObject("fx");
    auto& ps = o.AddComponent<eng::ParticleBurst>();
    ps.main.burstCount = 8;
    w.Tick(1.f / 60.f);
    w.Tick(1.f / 60.f);
    eng::DrawList out;
    ps.Emit(out, eng::ViewMapping::ForCamera(nullptr));
    std::vector<float> xs;
    for (const auto& c : out.commands())
      if (auto* d = std::get_if<eng::SpriteDraw>(&c)) xs.push_back(d->quad.dst.x);
    return xs;
  };
  const auto first = scatter(5);
  // Stops here if nothing was drawn; otherwise two empty lists would pass as equal.
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(scatter(5), first);
  EXPECT_NE(scatter(6), first);
}

}  // namespace

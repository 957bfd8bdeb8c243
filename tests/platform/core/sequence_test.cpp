// Timed sequences: where in the tick each wait resumes, and that sequences die with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {
using eng::Co;
using eng::World;

struct Host : eng::Component {};

struct Marker : eng::Component {
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("Update"); }
  void LateUpdate() override { log->push_back("LateUpdate"); }
};

Co Waits(std::vector<std::string>* log, eng::WaitKind kind, std::string name) {
  log->push_back(name + ":start");
  switch (kind) {
    case eng::WaitKind::FixedStep: co_await eng::FixedStep(); break;
    case eng::WaitKind::NextFrame: co_await eng::NextFrame(); break;
    case eng::WaitKind::EndOfFrame: co_await eng::EndOfFrame(); break;
    default: break;
  }
  log->push_back(name + ":resumed");
}

TEST(Sequence, WaitsResumeAtTheirPlaceInTheTick) {
  World world;
  std::vector<std::string> log;
  auto& host = world.CreateObject("H").AddComponent<Host>();
  world.CreateObject("M").AddComponent<Marker>().log = &log;
  world.AddHook(eng::Phase::PhysicsStep, [&](float) { log.push_back("physics"); });
  world.Tick(0);  // Marker starts; no fixed step yet
  log.clear();
  host.StartSequence(Waits(&log, eng::WaitKind::EndOfFrame, "eof"));
  host.StartSequence(Waits(&log, eng::WaitKind::NextFrame, "next"));
  host.StartSequence(Waits(&log, eng::WaitKind::FixedStep, "fixed"));
  world.Tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"eof:start", "next:start", "fixed:start", "physics", "fixed:resumed",
                                           "Update", "next:resumed", "LateUpdate", "eof:resumed"}));
}

TEST(Sequence, NextFrameWaitedInUpdateResumesOneFrameLaterAndSecondsUseGameTime) {
  World world;
  struct Timer : eng::Component {
    std::vector<std::uint64_t> frames;
    double resumedAt = -1;
    void Start() override { StartSequence(Run()); }
    Co Run() {
      frames.push_back(world().time().frameCount);
      co_await eng::NextFrame();
      frames.push_back(world().time().frameCount);
      co_await eng::Seconds(0.1f);
      resumedAt = world().time().time;
    }
  };
  auto& t = world.CreateObject("T").AddComponent<Timer>();
  for (int i = 0; i < 10; ++i) world.Tick(1 / 60.f);
  ASSERT_EQ(t.frames.size(), 2u);
  EXPECT_EQ(t.frames[1], t.frames[0] + 1);
  // Frame 2 at 2/60; 0.1 s later is 8/60 -> resumes in frame 8, the first at or past the target.
  EXPECT_NEAR(t.resumedAt, 8 / 60.0, 1e-6);
}

TEST(Sequence, StopsWhenOwnerIsDestroyedOrDeactivatedButNotWhenComponentDisabled) {
  World world;
  int ticks = 0;
  auto counter = [](int* n) -> Co {
    for (;;) { ++*n; co_await eng::NextFrame(); }
  };
  auto& a = world.CreateObject("A").AddComponent<Host>();
  a.StartSequence(counter(&ticks));
  world.Tick(1 / 60.f);
  a.SetEnabled(false);
  world.Tick(1 / 60.f);
  EXPECT_EQ(ticks, 3);  // disabling the component alone keeps it running
  a.object().SetActive(false);
  world.Tick(1 / 60.f);
  EXPECT_EQ(ticks, 3);
  a.object().SetActive(true);  // a stopped sequence does not come back
  world.Tick(1 / 60.f);
  EXPECT_EQ(ticks, 3);

  int ticksB = 0;
  auto& b = world.CreateObject("B").AddComponent<Host>();
  auto h = b.StartSequence(counter(&ticksB));
  world.Destroy(b.object());
  EXPECT_FALSE(h.running());
  world.Tick(1 / 60.f);
  EXPECT_EQ(ticksB, 1);
  EXPECT_EQ(world.scheduler().WaitingCount(), 0u);
}

Co Child(int* n, bool wait) {
  ++*n;
  if (wait) co_await eng::NextFrame();
}

Co ManyChildren(int* n, int count, bool done) {
  for (int i = 0; i < count; ++i) co_await Child(n, false);
  co_await Child(n, true);
  co_await Child(n, true);
  *n += 1000;
  (void)done;
}

TEST(Sequence, AwaitingChildrenThatFinishAtOnceDoesNotGrowTheStack) {
  World world;
  auto& h = world.CreateObject("H").AddComponent<Host>();
  int n = 0;
  h.StartSequence(ManyChildren(&n, 200000, false));
  EXPECT_EQ(n, 200001);  // all immediate children plus the first waiting one
  world.Tick(1 / 60.f);
  EXPECT_EQ(n, 200002);
  world.Tick(1 / 60.f);
  EXPECT_EQ(n, 201002);
}

TEST(Sequence, ConditionWaitsAndWaitingOnAnotherSequence) {
  World world;
  auto& h = world.CreateObject("H").AddComponent<Host>();
  bool flag = false;
  std::vector<int> order;
  auto waiter = [](bool* f, std::vector<int>* o) -> Co {
    auto ready = eng::Until([f] { return *f; });
    co_await ready;
    o->push_back(1);
  };
  auto seq = h.StartSequence(waiter(&flag, &order));
  auto outer = [](eng::SequenceHandle s, std::vector<int>* o) -> Co {
    co_await s;
    o->push_back(2);
  };
  h.StartSequence(outer(seq, &order));
  for (int i = 0; i < 3; ++i) world.Tick(1 / 60.f);
  EXPECT_TRUE(order.empty());
  flag = true;
  world.Tick(1 / 60.f);
  world.Tick(1 / 60.f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Next-frame and seconds waits share one queue in registration order: a wait still running its
// seconds stays ahead of the ones that resume and wait again meanwhile, so when it comes due it
// resumes first; a condition that comes true resumes after all of them; a stopped sequence's
// wait is dropped without disturbing the others.
TEST(Sequence, WaitsOfOneFrameResumeInRegistrationOrder) {
  World world;
  auto& h = world.CreateObject("H").AddComponent<Host>();
  world.Tick(1 / 60.f);
  std::vector<std::string> log;
  bool go = false;
  auto slow = [](std::vector<std::string>* l) -> Co {
    co_await eng::Seconds(0.04f);
    l->push_back("slow");
    co_await eng::NextFrame();
    l->push_back("slow2");
  };
  auto loop = [](std::vector<std::string>* l, std::string name) -> Co {
    for (int i = 0; i < 5; ++i) {
      l->push_back(name + std::to_string(i));
      co_await eng::NextFrame();
    }
  };
  auto cond = [](std::vector<std::string>* l, bool* g) -> Co {
    auto ready = eng::Until([g] { return *g; });
    co_await ready;
    l->push_back("cond");
  };
  h.StartSequence(cond(&log, &go));
  h.StartSequence(slow(&log));
  h.StartSequence(loop(&log, "a"));
  auto stopped = h.StartSequence(loop(&log, "b"));
  h.StartSequence(loop(&log, "c"));
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "c0"}));
  std::vector<std::vector<std::string>> frames;
  for (int f = 1; f <= 5; ++f) {
    log.clear();
    if (f == 2) h.StopSequence(stopped);
    go = f == 3;
    world.Tick(1 / 60.f);
    frames.push_back(log);
  }
  EXPECT_EQ(frames, (std::vector<std::vector<std::string>>{
                        {"a1", "b1", "c1"},
                        {"a2", "c2"},
                        {"slow", "a3", "c3", "cond"},
                        {"slow2", "a4", "c4"},
                        {}}));
}

// A condition whose predicate owns shared state: every copy of it must be released exactly once
// (g++ 12 duplicates temporaries in co_await operands, hence the named wait).
TEST(Sequence, ConditionWaitReleasesWhatItsPredicateOwns) {
  World world;
  auto& h = world.CreateObject("H").AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  auto waiter = [](std::shared_ptr<bool> f) -> Co {
    auto ready = eng::Until([f] { return *f; });
    co_await ready;
  };
  h.StartSequence(waiter(flag));
  world.Tick(1 / 60.f);
  EXPECT_GT(flag.use_count(), 1);
  *flag = true;
  world.Tick(1 / 60.f);
  world.Tick(1 / 60.f);
  EXPECT_EQ(flag.use_count(), 1);
}

TEST(Sequence, ASequenceThatDestroysItsOwnObjectStopsAtItsNextWait) {
  World world;
  auto& h = world.CreateObject("H").AddComponent<Host>();
  int after = 0;
  auto self = [](Host* host, int* a) -> Co {
    host->world().Destroy(host->object());
    ++*a;  // still runs to the wait
    co_await eng::NextFrame();
    ++*a;
  };
  h.StartSequence(self(&h, &after));
  world.Tick(1 / 60.f);
  world.Tick(1 / 60.f);
  EXPECT_EQ(after, 1);
}

}  // namespace

namespace {

Co CountsFrames(int* frames, bool* condition, int* conditionsSeen) {
  for (int i = 0; i < 3; ++i) {
    co_await eng::NextFrame();
    ++*frames;
  }
  auto ready = eng::Until([condition] { return *condition; });
  co_await ready;
  ++*conditionsSeen;
}

Co WaitsEndOfFrame(int* ends) {
  co_await eng::EndOfFrame();
  ++*ends;
}

Co WaitsRealSeconds(bool* done) {
  co_await eng::SecondsRealtime(0.1f);
  *done = true;
}

}  // namespace

// A stopped time scale freezes a world's play: no physics step and no game time pass, and the
// sequences' next-frame, condition and end-of-frame waits hold too, so they resume exactly where
// they stopped; unscaled seconds run on, and a stopped scale counts for nothing once it is back.
TEST(Sequence, AStoppedTimeScaleHoldsEveryWaitButUnscaledSeconds) {
  World world;
  auto& host = world.CreateObject("H").AddComponent<Host>();
  int steps = 0;
  world.AddHook(eng::Phase::PhysicsStep, [&](float) { ++steps; });
  int frames = 0, conditions = 0, ends = 0;
  bool condition = false, realDone = false;
  host.StartSequence(CountsFrames(&frames, &condition, &conditions));
  world.Tick(1.f / 60);
  EXPECT_EQ(frames, 1);

  world.time().timeScale = 0;
  host.StartSequence(WaitsRealSeconds(&realDone));
  const double gameTime = world.time().time;
  const int stepsBefore = steps;
  for (int i = 0; i < 30; ++i) world.Tick(1.f / 60);
  EXPECT_EQ(frames, 1) << "next-frame waits hold";
  EXPECT_EQ(world.time().time, gameTime);
  EXPECT_EQ(steps, stepsBefore) << "no physics step";
  EXPECT_TRUE(realDone) << "unscaled seconds run on";

  world.time().timeScale = 1;
  for (int i = 0; i < 2; ++i) world.Tick(1.f / 60);
  EXPECT_EQ(frames, 3);
  world.time().timeScale = 0;
  condition = true;
  for (int i = 0; i < 5; ++i) world.Tick(1.f / 60);
  EXPECT_EQ(conditions, 0) << "condition waits hold";
  world.time().timeScale = 1;
  world.Tick(1.f / 60);
  EXPECT_EQ(conditions, 1);
  world.time().timeScale = 0;
  world.Tick(1.f / 60);
  host.StartSequence(WaitsEndOfFrame(&ends));
  world.Tick(1.f / 60);
  EXPECT_EQ(ends, 0) << "end-of-frame waits hold";
  world.time().timeScale = 1;
  world.Tick(1.f / 60);
  EXPECT_EQ(ends, 1);
}

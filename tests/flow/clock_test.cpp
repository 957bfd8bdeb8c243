// The clock service on a real world ticking 1/60 s frames: when each clock kind fires, the pass
// rules (removal, clocks made during a pass, lost step time), cancelling and forcing, and clocks
// whose target ended with its scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/clocks/clock_manager.h"
#include "flow_fixture.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace {
using cub::ClockManager;
using StepList = std::vector<std::uint64_t>;

class Clocks : public test::FlowTest {
 protected:
  ClockManager& clocks() { return ClockManager::Instance(); }
  /// A callback that records the physics step it ran in.
  std::function<void()> Record(StepList& into) {
    return [this, &into] { into.push_back(Steps()); };
  }
};

// 30 steps of 0.02f sum to 0.59999996f, short of 0.6f: the clock fires on step 31.
TEST_F(Clocks, TriggerClockFiresWhenTheFloatSumReachesItsTimeAndLeavesOnTheNextStep) {
  StepList fired;
  auto clock = clocks().CreateTriggerClock(0.6f, Record(fired));
  RunSteps(31);
  EXPECT_EQ(fired, (StepList{31}));
  EXPECT_TRUE(clock->ReadyToDelete);
  EXPECT_EQ(clocks().Count(), 1u);
  RunSteps(1);
  EXPECT_EQ(clocks().Count(), 0u);
  RunSteps(40);
  EXPECT_EQ(fired, (StepList{31}));
}

TEST_F(Clocks, RepeatClockFiresItsCountThenCompletesOnce) {
  struct Case {
    const char* what;
    int repeatTime;
    bool immediately;
    StepList fires;
    int completions;
  };
  // 0.1 s takes 6 steps of float sum, counted afresh after each firing.
  const std::vector<Case> cases = {
      {"three times", 3, false, {6, 12, 18}, 1},
      {"endless", -1, false, {6, 12, 18, 24, 30, 36}, 0},
      {"immediately", 3, true, {1, 7, 13}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClockManager::Reset();
    const std::uint64_t start = Steps();
    StepList fired;
    int completions = 0;
    auto clock = clocks().CreateRepeatClock(0.1f, [&] { fired.push_back(Steps() - start); }, c.repeatTime,
                                            c.immediately);
    clock->AddMethod2OnComplete([&] { ++completions; });
    RunSteps(40);
    EXPECT_EQ(fired, c.fires);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(clocks().Count(), c.completions ? 0u : 1u);
  }
}

// 25 steps of 0.02f reach 0.5f (0.50000006f); the callback runs on each, the last included,
// and the completion follows the last callback within the same step.
TEST_F(Clocks, ContinueClockRunsEveryStepUpToItsTimeThenCompletesOnce) {
  std::vector<std::string> trace;
  auto clock = clocks().CreateContinueClock(0.5f, [&] { trace.push_back("step " + std::to_string(Steps())); });
  std::weak_ptr<cub::ContinueClock> self = clock;
  std::vector<float> seen;
  clock->AddMethod2OnComplete([&, self] {
    trace.push_back("complete " + std::to_string(Steps()));
    seen.push_back(self.lock()->GetRealTime());
  });
  RunSteps(30);
  ASSERT_EQ(trace.size(), 26u);
  EXPECT_EQ(trace.front(), "step 1");
  EXPECT_EQ(trace[24], "step 25");
  EXPECT_EQ(trace[25], "complete 25");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GE(seen[0], 0.5f);
}

// A finished clock is removed when the pass reaches it, and the clock that moves into its place
// waits for the next pass: the second of two clocks finishing together leaves a step later, and
// a running clock right behind a removed one loses that step.
TEST_F(Clocks, RemovalSkipsTheNextClockForThatPass) {
  StepList a, b, runner;
  clocks().CreateTriggerClock(0.1f, Record(a));
  clocks().CreateTriggerClock(0.1f, Record(b));
  clocks().CreateContinueClock(1.f, Record(runner));
  std::vector<std::size_t> counts;
  for (int i = 0; i < 3; ++i) {
    RunSteps(i == 0 ? 6 : 1);
    counts.push_back(clocks().Count());
  }
  RunSteps(1);
  EXPECT_EQ(a, (StepList{6}));
  EXPECT_EQ(b, (StepList{6}));
  EXPECT_EQ(counts, (std::vector<std::size_t>{3, 2, 1}));  // after steps 6, 7, 8
  EXPECT_EQ(runner, (StepList{1, 2, 3, 4, 5, 6, 7, 9}));     // step 8 lost behind the second removal
}

TEST_F(Clocks, ClockCreatedDuringAPassRunsInThatPass) {
  StepList outer, inner, repeat;
  clocks().CreateTriggerClock(0.04f, [&] {
    outer.push_back(Steps());
    clocks().CreateTriggerClock(0.f, Record(inner));
    clocks().CreateRepeatClock(0.1f, Record(repeat), 1, true);
  });
  RunSteps(3);
  EXPECT_EQ(outer, (StepList{2}));
  EXPECT_EQ(inner, (StepList{2}));
  EXPECT_EQ(repeat, (StepList{2}));
}

// Cancelling and forcing a trigger clock, before and after it fires, and one without a function.
TEST_F(Clocks, CancelAndCompleteActOnlyOnARunningClock) {
  struct Case {
    const char* what;
    std::function<void(cub::ClockBase&)> act;
    StepList fires;  // steps after the clock was made; 0 for a firing outside a pass
  };
  const std::vector<Case> cases = {
      {"cancel before firing", [](cub::ClockBase& c) { c.DeleteClock(); }, {}},
      {"complete before firing", [](cub::ClockBase& c) { c.CompleteClock(); }, {0}},
      {"cancel after firing", [this](cub::ClockBase& c) { RunSteps(6); c.DeleteClock(); }, {6}},
      {"complete after firing", [this](cub::ClockBase& c) { RunSteps(6); c.CompleteClock(); }, {6}},
      {"complete after cancelling", [](cub::ClockBase& c) { c.DeleteClock(); c.CompleteClock(); }, {}},
      {"reset before firing", [this](cub::ClockBase& c) { RunSteps(4); c.ResetClock(0.04f); }, {6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClockManager::Reset();
    const std::uint64_t start = Steps();
    StepList fired;
    auto clock = clocks().CreateTriggerClock(0.1f, [&] { fired.push_back(Steps() - start); });
    c.act(*clock);
    RunSteps(20);
    EXPECT_EQ(fired, c.fires);
    EXPECT_EQ(clocks().Count(), 0u);
  }
  auto bare = clocks().CreateTriggerClock(0.02f, nullptr);
  RunSteps(2);
  EXPECT_TRUE(bare->ReadyToDelete);
  EXPECT_EQ(clocks().Count(), 0u);
}

TEST_F(Clocks, CompleteForcesEachKindToFireNow) {
  int repeatRuns = 0, repeatDone = 0, continueRuns = 0, continueDone = 0;
  auto repeat = clocks().CreateRepeatClock(5.f, [&] { ++repeatRuns; }, 3, false);
  repeat->AddMethod2OnComplete([&] { ++repeatDone; });
  auto cont = clocks().CreateContinueClock(5.f, [&] { ++continueRuns; });
  cont->AddMethod2OnComplete([&] { ++continueDone; });
  repeat->CompleteClock();
  cont->CompleteClock();
  EXPECT_EQ(repeatRuns, 1);
  EXPECT_EQ(repeatDone, 0);  // one forced firing of three
  EXPECT_FALSE(repeat->ReadyToDelete);
  EXPECT_EQ(continueRuns, 1);
  EXPECT_EQ(continueDone, 1);
  EXPECT_TRUE(cont->ReadyToDelete);
}

TEST_F(Clocks, StoppedTimeStopsTheClocks) {
  StepList fired;
  clocks().CreateTriggerClock(0.1f, Record(fired));
  world.time().timeScale = 0;
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(fired.empty());
  world.time().timeScale = 1;
  RunSteps(6);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Clocks, InstallingTwiceStillAdvancesOncePerStep) {
  ClockManager::Install(world);
  StepList fired;
  clocks().CreateTriggerClock(0.1f, Record(fired));
  RunSteps(6);
  EXPECT_EQ(fired, (StepList{6}));
}

// Dispose drops every clock, even from inside a pass; the next Instance() is a fresh service
// that the world's steps drive as before.
TEST_F(Clocks, DisposeDropsTheClocksAndAFreshServiceRuns) {
  StepList later;
  clocks().CreateTriggerClock(0.02f, [&] { clocks().Dispose(); });
  clocks().CreateTriggerClock(0.02f, Record(later));
  RunSteps(1);
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(clocks().Count(), 0u);
  StepList fresh;
  clocks().CreateTriggerClock(0.04f, Record(fresh));
  RunSteps(3);
  EXPECT_EQ(fresh, (StepList{3}));
  EXPECT_TRUE(later.empty());
}

// A clock tied to an object or component of the game scene never calls into it after the scene
// has ended; a clock tied to nothing keeps running into the next scene.
TEST_F(Clocks, ClockWhoseTargetEndedWithItsSceneIsDroppedUnrun) {
  struct Banner : eng::Component {
    int shown = 0;
  };
  eng::Scenes::Register("clockGame", [](eng::World& w) { w.CreateObject("Banner").AddComponent<Banner>(); });
  eng::Scenes::Register("clockMap", [](eng::World&) {});
  world.LoadScene("clockGame");
  Frame();
  eng::Object* banner = world.Find("Banner");
  ASSERT_NE(banner, nullptr);
  Banner& component = *banner->GetComponent<Banner>();

  int objectCalls = 0, componentCalls = 0, completions = 0;
  StepList untied;
  clocks().CreateTriggerClock(0.2f, [&] { ++objectCalls; }, *banner);
  auto repeat = clocks().CreateRepeatClock(0.02f, [&] { ++component.shown; ++componentCalls; }, -1, false,
                                           component.ref<Banner>());
  repeat->AddMethod2OnComplete([&] { ++completions; });
  clocks().CreateTriggerClock(0.2f, Record(untied));
  RunSteps(2);
  ASSERT_EQ(componentCalls, 2);

  world.LoadScene("clockMap");
  Frame();
  const int callsAtSceneEnd = componentCalls;
  RunSteps(20);
  EXPECT_EQ(objectCalls, 0);
  EXPECT_EQ(componentCalls, callsAtSceneEnd);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(repeat->ReadyToDelete);
  EXPECT_EQ(untied.size(), 1u);
  EXPECT_EQ(clocks().Count(), 0u);
}

// Destruction reads as gone at once: a clock whose target an earlier clock destroyed in the same
// pass does not run.
TEST_F(Clocks, TargetDestroyedEarlierInThePassIsNotCalled) {
  eng::Object& effect = world.CreateObject("Effect");
  int calls = 0;
  clocks().CreateTriggerClock(0.04f, [&] { world.Destroy(effect); });
  clocks().CreateTriggerClock(0.04f, [&] { ++calls; }, effect);
  RunSteps(4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(clocks().Count(), 0u);
}

}  // namespace

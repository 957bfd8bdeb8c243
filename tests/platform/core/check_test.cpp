// Checks for programmer errors: fatal (file and line of the caller, then abort) in the test
// programs, the release behaviour when not fatal.
#include <gtest/gtest.h>

#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace {

class ProgrammerErrors : public ::testing::Test {
 protected:
  // The threadsafe style runs the test program again for each death check instead of only forking,
  // so the child repeats this test from its start.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  // The switch outlives a single test, so it is set back for the tests that follow.
  void TearDown() override { eng::Checks::SetFatal(true); }
  eng::World world;
};

TEST_F(ProgrammerErrors, StopWithTheCallersFileAndLine) {
  ASSERT_TRUE(eng::Checks::Fatal()) << "the test main makes checks fatal";
  eng::Object& o = world.CreateObject("o");
  // The expected line is this one plus 1, so the first EXPECT_DEATH must stay directly below.
  const int line = __LINE__ + 1;
  EXPECT_DEATH(o.SetLayer(32), "check_test.cpp:" + std::to_string(line) + ": check failed: SetLayer\\(32\\)");
  EXPECT_DEATH(o.SetLayer(-1), "SetLayer\\(-1\\): layers are 0..31");

  eng::Ref<eng::Object> gone = world.CreateObject("gone").ref();
  // No tick follows: the reference counts as gone as soon as Destroy returns.
  world.Destroy(*gone);
  EXPECT_DEATH((void)gone->name(), "check failed: used a reference whose target is gone");
  EXPECT_DEATH((void)(*gone).name(), "check failed: used a reference whose target is gone");
}

TEST_F(ProgrammerErrors, KeepTheReleaseBehaviourWhenNotFatal) {
  eng::Checks::SetFatal(false);
  eng::Object& o = world.CreateObject("o");
  o.SetLayer(12);
  EXPECT_EQ(o.layer(), 12);
  // A layer outside 0..31 falls back to 0; the 12 set before it is not kept.
  o.SetLayer(40);
  EXPECT_EQ(o.layer(), 0);
  eng::Ref<eng::Object> gone = o.ref();
  world.Destroy(o);
  // The operator is called by name to look at the null pointer it returns without reaching through
  // it.
  EXPECT_EQ(gone.operator->(), nullptr);
  EXPECT_FALSE(gone);
}

}  // namespace

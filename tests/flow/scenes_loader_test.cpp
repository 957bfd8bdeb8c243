// Switching scenes behind the mask: the first switch is direct, later ones between "map" and
// "game" release the scene held in the background; a replay is direct again; requests during a
// switch are dropped.
#include <map>
#include <memory>
#include <string>

#include "flow/scenes_loader.h"
#include "flow_fixture.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"

namespace test {
namespace {

using cub::ScenesLoader;

// Fixture for driving a ScenesLoader through real scene loads. SetUp registers both scenes with
// builders that count their runs, loads "map" and only then builds the loader, so each test starts
// on "map" with the mask open. A test calls OpenScene, lets frames pass through RunSwitch or its
// own loop, then compares the active scene, the build counts and the scene the loader holds.
class ScenesLoaderTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Each builder captures its name by value because it runs on later loads, after this loop has
    // ended.
    for (const char* name : {"map", "game"})
      eng::Scenes::Register(name, [this, name](eng::World& w) {
        ++builds[name];
        w.CreateObject(std::string("built:") + name);
      });
    world.LoadScene("map");
    Frame();
    loader = world.Build([this]() -> ScenesLoader* {
      eng::Object& o = world.CreateObject("zoomCanvas");
      auto& l = o.AddComponent<ScenesLoader>();
      l.maskMaterial = material;
      return &l;
    });
    // Drops the count from loading the starting "map", so tests see only builds caused by a
    // switch.
    builds.clear();
  }
  float Mask() const { return loader->MaskValue(); }
  /// Frames until the switch is over (not loading, mask open); false after 5 s.
  bool RunSwitch() {
    // The state is tested before each frame, so a call with no switch under way returns true at
    // once. Call it after OpenScene, which sets _loading. Both conditions are needed, since
    // _loading clears while the mask is still opening.
    for (int i = 0; i < 300; ++i) {
      if (!loader->_loading && Mask() == ScenesLoader::DisplayMask) return true;
      Frame();
    }
    return false;
  }

  std::shared_ptr<eng::Material> material = std::make_shared<eng::Material>("UI/CircleMask");
  // Tests keep using this pointer after scene changes, so the loader's object has to outlive the
  // scene it was created in.
  ScenesLoader* loader = nullptr;
  std::map<std::string, int> builds;
};

TEST_F(ScenesLoaderTest, TheMaskCoversTheSwitchAndTheOtherSceneIsHeldAfterIt) {
  EXPECT_EQ(Mask(), ScenesLoader::DisplayMask);
  loader->OpenScene("game");
  EXPECT_TRUE(loader->_loading);
  RunSteps(12);  // about half of the 0.5 s cover
  EXPECT_GT(Mask(), ScenesLoader::HideMask);
  EXPECT_LT(Mask(), ScenesLoader::DisplayMask);
  EXPECT_EQ(world.activeScene(), "map") << "nothing changes before the screen is covered";
  ASSERT_TRUE(RunSwitch());
  EXPECT_EQ(world.activeScene(), "game");
  EXPECT_EQ(builds["game"], 1);
  EXPECT_EQ(loader->_prepareSceneName, "map");
  ASSERT_TRUE(loader->_scene);
  // One more frame gives the held load a chance to activate, which it must not take.
  Frame();
  EXPECT_FALSE(loader->_scene->isDone) << "held back from activation";
  EXPECT_EQ(world.activeScene(), "game");
  EXPECT_EQ(builds["map"], 0);
}

TEST_F(ScenesLoaderTest, BackAndForthTheHeldSceneIsReleased) {
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  // Keeps the handle of the held load, as the loader goes on to prepare another scene during the
  // next switch.
  auto held = loader->_scene;
  loader->OpenScene("map");  // the held one: the prepared path
  bool sawSwitchWhileCovered = false, loadingClearedBeforeOpen = false;
  // Steps frame by frame instead of using RunSwitch, because both flags describe moments in the
  // middle of the switch.
  for (int i = 0; i < 300 && !(world.activeScene() == "map" && Mask() == ScenesLoader::DisplayMask); ++i) {
    Frame();
    if (world.activeScene() == "map" && Mask() < 1) sawSwitchWhileCovered = true;
    if (!loader->_loading && Mask() < ScenesLoader::DisplayMask) loadingClearedBeforeOpen = true;
  }
  EXPECT_TRUE(held->isDone);
  EXPECT_EQ(world.activeScene(), "map");
  EXPECT_TRUE(sawSwitchWhileCovered);
  EXPECT_TRUE(loadingClearedBeforeOpen) << "new requests are taken while the mask opens";
  EXPECT_EQ(builds["map"], 1);
  EXPECT_EQ(loader->_prepareSceneName, "game");
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  EXPECT_EQ(world.activeScene(), "game");
  // One build from the first switch and one from releasing the held "game"; holding a scene does
  // not run its builder.
  EXPECT_EQ(builds["game"], 2);
  EXPECT_EQ(loader->_prepareSceneName, "map");
}

TEST_F(ScenesLoaderTest, AReplayOfTheSameSceneIsDirectAndTheHeldOneIsNeverShown) {
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  auto held = loader->_scene;
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  EXPECT_TRUE(held->isDone) << "released and superseded";
  EXPECT_EQ(world.activeScene(), "game");
  // The first switch and the replay each build "game" once.
  EXPECT_EQ(builds["game"], 2);
  EXPECT_EQ(builds["map"], 0) << "the held map was never built";
  EXPECT_EQ(loader->_prepareSceneName, "map");
}

TEST_F(ScenesLoaderTest, OnlyTheFirstOfTwoRequestsInAFrameCounts) {
  loader->OpenScene("game");
  loader->OpenScene("map");
  ASSERT_TRUE(RunSwitch());
  EXPECT_EQ(world.activeScene(), "game");
  EXPECT_EQ(builds["game"], 1);
  EXPECT_EQ(builds["map"], 0);
}

TEST_F(ScenesLoaderTest, AnEmptyNameStartsNoSwitch) {
  eng::LogCapture log;
  // The refused request leaves _loading false, so the real request after it is accepted.
  loader->OpenScene("");
  EXPECT_FALSE(loader->_loading);
  EXPECT_TRUE(log.Contains("no scene named"));
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  EXPECT_EQ(world.activeScene(), "game");
}

TEST_F(ScenesLoaderTest, ASwitchTakesTwoMaskAnimations) {
  const double start = world.time().time;
  loader->OpenScene("game");
  ASSERT_TRUE(RunSwitch());
  // Half a second to cover and half to uncover, on 0.02 s steps (a step or two of slack).
  EXPECT_NEAR(world.time().time - start, 2 * loader->duringTime, 0.05);
}

}  // namespace
}  // namespace test

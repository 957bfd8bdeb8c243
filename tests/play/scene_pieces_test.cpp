// Small pieces of the launcher area in a bare world: the remain line's placement and width, and
// the target icon's choice of picture.
#include <gtest/gtest.h>

#include <memory>

#include "field/creator_ball.h"
#include "field/level_data.h"
#include "play/remain_line.h"
#include "play/targets/target_icon.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"

namespace cub {
namespace {

// Builds a small scene by hand for each check and reads the results straight from the objects,
// without running a frame. Plain makes the pictures, and Bare gives a world and clears the static
// level data around each test. Camera, position and picture must be in place before RemainLine is
// added, because its placement is read right after that.
eng::PictureRef Plain(std::string name, float widthPixels) {
  auto p = std::make_shared<eng::Picture>();
  p->name = std::move(name);
  p->rect = {0, 0, widthPixels, 4};
  return p;
}

class Bare : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelData::Reset();
    creatorBall::Reset();
  }
  void TearDown() override {
    // The world goes first, so its objects are shut down while the level data is still as the test
    // left it.
    world.Shutdown();
    LevelData::Reset();
    creatorBall::Reset();
  }
  eng::Camera& AddCamera(float size) {
    eng::Object& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& c = o.AddComponent<eng::Camera>();
    c.orthographicSize = size;
    return c;
  }
  RemainLine& AddLine(eng::Vec3 at) {
    eng::Object& o = world.CreateObject("RemainLine");
    o.transform().SetPosition(at);
    o.AddComponent<eng::SpriteRenderer>(Plain("line", 50));  // half a unit wide at 100 px a unit
    return o.AddComponent<RemainLine>();
  }
  eng::World world;
};

TEST_F(Bare, RemainLineSitsByTheCameraSizeAndSpansSixteenUnits) {
  struct Case { float size; eng::Vec2 expected; };
  // Sizes 5 and 6 move the line from y 3 to heights of their own; at 6.84 the expected y is the 3
  // it was created with.
  for (Case c : {Case{5, {0, 5.8f}}, Case{6, {0, 6.7f}}, Case{6.84f, {0, 3}}}) {
    eng::World w;
    eng::Object& camObj = w.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.AddComponent<eng::Camera>().orthographicSize = c.size;
    eng::Object& o = w.CreateObject("RemainLine");
    o.transform().SetPosition({0, 3, 0});
    o.AddComponent<eng::SpriteRenderer>(Plain("line", 50));
    o.AddComponent<RemainLine>();
    EXPECT_EQ(eng::Vec2(o.transform().position()), c.expected) << "camera size " << c.size;
    EXPECT_NEAR(o.transform().localScale().x, 16 / 0.5f, 1e-4);
    w.Shutdown();
  }
}

TEST_F(Bare, RemainLineNarrowsInHalfUnitStepsAndResets) {
  AddCamera(5);
  RemainLine& line = AddLine({0, 0, 0});
  // Four steps of half a unit come off each end: 8 - 4 * 0.5 = 6, so the line is 12 units wide.
  // Both ends move alike, which keeps the centre at x 0.
  line.UpdateLine(4);
  EXPECT_EQ(line.left, -6);
  EXPECT_EQ(line.right, 6);
  EXPECT_NEAR(line.transform().localScale().x, 12 / 0.5f, 1e-4);
  EXPECT_EQ(line.transform().position().x, 0);
  line.ResetLine();
  EXPECT_EQ(line.left, -8);
  EXPECT_EQ(line.right, 8);
  EXPECT_NEAR(line.transform().localScale().x, 16 / 0.5f, 1e-4);
}

TEST_F(Bare, TargetIconShowsTheKindsPictureOnceTheFieldIsBuilt) {
  struct Case { TargetType kind; int icon; };
  for (Case c : {Case{TargetType::Top, 0}, Case{TargetType::Round, 1}, Case{TargetType::RescuePets, 2}}) {
    eng::Object& o = world.CreateObject("Target_Icon");
    auto& sr = o.AddComponent<eng::SpriteRenderer>();
    auto& icon = o.AddComponent<TargetIcon>();
    // Set after the icon is added, which is early enough because the picture is chosen when
    // CreateOver fires.
    icon.targets = {Plain("top", 10), Plain("round", 10), Plain("cub", 10)};
    LevelData::SetTarget(c.kind);
    EXPECT_EQ(sr.sprite, nullptr) << "nothing before the field is built";
    creatorBall::CreateOver.Invoke();
    EXPECT_EQ(sr.sprite, icon.targets[std::size_t(c.icon)]);
    // Drops this icon's handler, so the next case's Invoke reaches only its own icon.
    creatorBall::CreateOver.Clear();
    world.Destroy(o);
  }
}

TEST_F(Bare, TargetCounterTextIsForCubLevelsOnly) {
  LevelData::SetTarget(TargetType::RescuePets);
  LevelData::SetTotalTargetCount(4);
  LevelData::AddTargetCount(1);
  EXPECT_EQ(TargetIcon::CounterText(), "1/4");
  // No count is changed here: the new target kind alone empties the text.
  LevelData::SetTarget(TargetType::Round);
  EXPECT_EQ(TargetIcon::CounterText(), "");
}

}  // namespace
}  // namespace cub

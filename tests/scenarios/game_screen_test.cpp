// The game screen's component (UiGameMain) in a real game scene: it is there with the pause
// button, keeps one power on the launcher bubble at a time, and charges the lamp of a colour
// once for every bubble of that colour that bursts.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"
#include "ui/game_main/ui_game_main.h"

namespace cub::test {
namespace {

// A power that only records: "on" stands for being on the launcher bubble.
struct FakePower : IPowerBall {
  bool on = false;
  int taken = 0, resets = 0;
  bool Enable() override { return on; }
  void GetPower() override { on = true; ++taken; }
  void ResetPower() override { on = false; ++resets; }
};

struct CountingLamp : ILampFill {
  int fills = 0;
  void Fill() override { ++fills; }
};

TEST(GameScreen, IsInTheSceneWithThePauseButton) {
  Scenario s(ShotLevel({"9 0 0 0 3 3 0 0 0 2 2"}));
  UiGameMain* screen = UiGameMain::Instance();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->pause);
  EXPECT_EQ(screen->pause->name(), "PauseButton");
}

TEST(GameScreen, TakingAPowerTakesBackTheOneOnTheBubbleInRegistrationOrder) {
  Scenario s(ShotLevel({"9 0 0 0 3 3 0 0 0 2 2"}));
  UiGameMain& screen = *UiGameMain::Instance();
  eng::Object& owner = s.world().CreateObject("PowerOwner");
  auto& holder = owner.AddComponent<eng::Component>();
  FakePower rainbow, fire, grow;
  screen.AddIPower(holder, rainbow);
  screen.AddIPower(holder, fire);
  screen.AddIPower(holder, rainbow);  // twice: still one entry
  ASSERT_EQ(screen.Powers().size(), 2u);

  screen.GetPower(rainbow);
  EXPECT_TRUE(rainbow.on);
  screen.GetPower(fire);
  EXPECT_FALSE(rainbow.on) << "the rainbow is taken back when a lamp's power goes on";
  EXPECT_EQ(rainbow.resets, 1);
  EXPECT_TRUE(fire.on);
  // An unregistered power is still put on, and takes back the registered one.
  screen.GetPower(grow);
  EXPECT_TRUE(grow.on);
  EXPECT_FALSE(fire.on);
  EXPECT_EQ(fire.resets, 1);

  // Once the owner is gone, its powers are neither asked nor taken back.
  s.world().Destroy(owner);
  fire.on = true;
  screen.GetPower(grow);
  EXPECT_TRUE(fire.on);
  EXPECT_TRUE(screen.Powers().empty());
}

TEST(GameScreen, ChargesTheLampOfTheBurstBubblesColourOnly) {
  Scenario s(ShotLevel({"9 0 0 0 3 3 0 0 0 2 2"}));
  UiGameMain& screen = *UiGameMain::Instance();
  eng::Object& owner = s.world().CreateObject("Lamps");
  auto& holder = owner.AddComponent<eng::Component>();
  CountingLamp red, green;
  screen.AddLamp(ItemColor::RED, holder, red);
  screen.AddLamp(ItemColor::GREEN, holder, green);
  ASSERT_NE(ReadyBall(s), nullptr);
  BurstLog bursts(s);
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 4)), nullptr);
  ASSERT_TRUE(Resolve(s));
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_EQ(red.fills, 3) << "one step per burst red bubble";
  EXPECT_EQ(green.fills, 0);
}

}  // namespace
}  // namespace cub::test

// The boosts and lamps of the game screen, played headless in small levels through the real
// buttons (a press and a release of the pointer on them): presses outside Playing, the shop
// on an empty stock, the rainbow on the launcher bubble and taking it back, one power on the
// bubble at a time, the lamps' charge by colour, and the two boosts that last the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/init_script.h"
#include "field/ball.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/ui_events.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "play/boost_variables.h"
#include "play/boosts/boost.h"
#include "play/boosts/color_ball_boost.h"
#include "play/boosts/lamp.h"
#include "play/draw_line.h"
#include "play/mainscript.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"
#include "ui/game_main/ui_game_main.h"
#include "ui/notice/ui_notice.h"
#include "ui/shops/boost_shop.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

// A blue cub far left keeps the level going; a green pair; a block of fourteen reds on the
// right (rows 0-2), all touching, with the free cell (3, 6) under it.
const std::vector<std::string> kRedBlock = {
    "9 0 0 2 2 0 3 3 3 3 3",
    "0 0 0 0 0 3 3 3 3 3 0",
    "0 0 0 0 0 3 3 3 3 0 0",
};

// The level with lamps offered by `powerups` ("1/0/0/0": FIRE only).
std::string LampLevel(const std::vector<std::string>& rows, const std::string& powerups = "1/1/1/1", int moves = 20) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                  "\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS " + powerups + "\n";
  for (const auto& r : rows) t += r + "\n";
  for (std::size_t i = rows.size(); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

// The level with the widgets' pointer events, as the program has them.
struct UiScenario : Scenario {
  explicit UiScenario(std::string_view levelText) : Scenario(levelText) {
    eng::UiEventSystem::Install(world());
    UiManager::Install(world());
  }
  ~UiScenario() { UiManager::Reset(); }
};

eng::Object& Named(Scenario& s, const char* name) {
  eng::Object* o = s.world().Find(name);
  if (!o) ADD_FAILURE() << "no \"" << name << "\" in the scene";
  return *o;
}

Boost& BoostButton(Scenario& s, const char* name) { return *Named(s, name).GetComponent<Boost>(); }
Lamp& LampNamed(Scenario& s, const char* name) { return *Named(s, name).GetComponent<Lamp>(); }

// Press and release the pointer on a widget of the world canvas.
void Press(Scenario& s, eng::Object& o) { s.TapAt(o.transform().position()); }

bool CheckShown(Boost& b) { return b.check && b.check->activeSelf(); }

// Fills a lamp as fifteen burst bubbles of its colour would, in Playing.
void FillUp(Lamp& l) {
  for (int i = 0; i < 15; ++i) l.Fill();
}

TEST(Boosts, PressOutsidePlayingDoesNothing) {
  UiScenario s(LampLevel(kRedBlock));
  InitScript::AimBoost = 1;
  InitScript::ExtraSwitchBallsBoost = 0;
  ASSERT_TRUE(s.Settle());
  Boost& aim = BoostButton(s, "AimBoost");
  Boost& vision = BoostButton(s, "ExtraSwitchBallsBoost");
  for (GameState st : {GameState::BlockedGame, GameState::PrePlayBanner, GameState::WinProccess}) {
    GameEvent::SetGameStatus(st);
    Press(s, aim.object());
    Press(s, vision.object());
    EXPECT_EQ(InitScript::AimBoost, 1) << ToString(st);
    EXPECT_FALSE(BoostVariables::AimBoost) << ToString(st);
    EXPECT_FALSE(CheckShown(aim)) << ToString(st);
    EXPECT_EQ(UiManager::Instance().GetUi(UiTag::BoostShop), nullptr) << "no shop outside Playing: " << ToString(st);
  }
}

TEST(Boosts, EmptyStockOpensTheShopAndAPurchaseAppliesTheBoost) {
  UiScenario s(LampLevel(kRedBlock));
  InitScript::AimBoost = 0;
  InitScript::Gems = 30;
  ASSERT_TRUE(s.Settle());
  Boost& aim = BoostButton(s, "AimBoost");
  Press(s, aim.object());
  eng::Object* panel = UiManager::Instance().GetUi(UiTag::BoostShop);
  ASSERT_NE(panel, nullptr) << "an empty stock opens the boost shop";
  EXPECT_TRUE(panel->activeSelf());
  BoostShop* shop = panel->GetComponent<BoostShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->boostType(), BoostType::AimBoost);
  EXPECT_FALSE(BoostVariables::AimBoost);
  EXPECT_EQ(InitScript::AimBoost, 0);

  // Bought for the shop's price (Data/Shop.json: 20 gems): paid, one added and spent at once.
  shop->BuyBoost();
  EXPECT_EQ(InitScript::Gems, 10);
  EXPECT_EQ(InitScript::AimBoost, 0) << "bought and used: the stock is where it was";
  EXPECT_TRUE(BoostVariables::AimBoost);
  EXPECT_TRUE(CheckShown(aim));
  eng::Object* notice = UiManager::Instance().GetUi(UiTag::Notice);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(notice->GetComponent<UiNotice>()->shownKey(), "You got Super-aim");
}

TEST(Boosts, TooFewGemsBuysNothing) {
  UiScenario s(LampLevel(kRedBlock));
  InitScript::ColorBallBoost = 0;
  InitScript::Gems = 5;
  ASSERT_TRUE(s.Settle());
  Press(s, Named(s, "ColorBallBoost"));
  eng::Object* panel = UiManager::Instance().GetUi(UiTag::BoostShop);
  ASSERT_NE(panel, nullptr);
  panel->GetComponent<BoostShop>()->BuyBoost();
  EXPECT_EQ(InitScript::Gems, 5);
  EXPECT_EQ(InitScript::ColorBallBoost, 0);
  EXPECT_FALSE(In(LauncherBox(s))->colorBoost);
  eng::Object* refusal = UiManager::Instance().GetUi(UiTag::NoticeLittle);
  ASSERT_NE(refusal, nullptr) << "the no-coin notice";
  EXPECT_TRUE(refusal->activeSelf());
}

TEST(Boosts, RainbowGoesOnTheLauncherBubbleAndTakenBackReturnsToStock) {
  UiScenario s(LampLevel(kRedBlock));
  InitScript::ColorBallBoost = 2;
  ASSERT_TRUE(s.Settle());
  Boost& rainbow = BoostButton(s, "ColorBallBoost");
  EXPECT_EQ(rainbow.count->text, "2");
  Ball* ball = ReadyBall(s);
  ASSERT_NE(ball, nullptr);

  Press(s, rainbow.object());
  EXPECT_EQ(InitScript::ColorBallBoost, 1);
  EXPECT_EQ(rainbow.count->text, "1");
  EXPECT_TRUE(CheckShown(rainbow));
  EXPECT_TRUE(ball->colorBoost);
  EXPECT_TRUE(ball->disableBasicExplosion);
  EXPECT_FALSE(ball->spriteRenderer->enabled()) << "the rainbow effect stands in for the picture";
  EXPECT_NE(ball->transform().Find("Rainbow"), nullptr);
  // The swap is refused while the launcher bubble is a rainbow bubble.
  PressSwap(s);
  EXPECT_EQ(In(LauncherBox(s)), ball);

  Press(s, rainbow.object());
  EXPECT_EQ(InitScript::ColorBallBoost, 2) << "taken back before the shot: returned to stock";
  EXPECT_EQ(rainbow.count->text, "2");
  EXPECT_FALSE(CheckShown(rainbow));
  EXPECT_FALSE(ball->colorBoost);
  EXPECT_FALSE(ball->disableBasicExplosion);
  EXPECT_TRUE(ball->spriteRenderer->enabled());
  s.Frames(1);
  EXPECT_EQ(ball->transform().Find("Rainbow"), nullptr);
}

TEST(Boosts, RainbowShotPopsAPairAndIsNotReturned) {
  // Row 0: a red pair far from the cub; a rainbow beside one red of a lone pair pops both.
  UiScenario s(LampLevel({"9 0 0 0 0 0 0 3 0 0 0"}, "0/0/0/0"));
  InitScript::ColorBallBoost = 1;
  ASSERT_TRUE(s.Settle());
  Boost& rainbow = BoostButton(s, "ColorBallBoost");
  Press(s, rainbow.object());
  ASSERT_TRUE(In(LauncherBox(s))->colorBoost);
  BurstLog bursts(s);
  ASSERT_TRUE(ShootAt(s, CellPos(s, 1, 7)));
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(bursts.size(), 2u) << "a rainbow and one red: a pair is enough";
  EXPECT_EQ(s.BallAt(0, 7), nullptr);
  EXPECT_EQ(InitScript::ColorBallBoost, 0);
  EXPECT_FALSE(CheckShown(rainbow)) << "the check mark goes with the shot";
  ASSERT_TRUE(s.Settle());
  EXPECT_FALSE(In(LauncherBox(s))->colorBoost) << "the next bubble is a plain one";
}

TEST(Boosts, OnePowerOnTheBubbleAtATime) {
  UiScenario s(LampLevel(kRedBlock, "1/0/0/0"));
  InitScript::ColorBallBoost = 1;
  ASSERT_TRUE(s.Settle());
  Boost& rainbow = BoostButton(s, "ColorBallBoost");
  Lamp& fire = LampNamed(s, "Lamp_FIRE");
  FillUp(fire);
  ASSERT_TRUE(fire.MaxEnergy());
  Ball* ball = ReadyBall(s);

  // Rainbow, then the lamp: the rainbow is taken back (returned), the lamp's power stays.
  Press(s, rainbow.object());
  ASSERT_TRUE(ball->colorBoost);
  Press(s, fire.object());
  EXPECT_FALSE(ball->colorBoost);
  EXPECT_EQ(ball->PowerUp(), Powerups::FIRE);
  EXPECT_EQ(InitScript::ColorBallBoost, 1);
  EXPECT_FALSE(CheckShown(rainbow));
  EXPECT_TRUE(fire._choice);
  EXPECT_FALSE(fire.light->activeSelf());

  // The lamp, then the rainbow: the lamp is taken back, full again; the rainbow is spent.
  Press(s, rainbow.object());
  EXPECT_TRUE(ball->colorBoost);
  EXPECT_EQ(ball->PowerUp(), Powerups::NONE);
  EXPECT_EQ(InitScript::ColorBallBoost, 0);
  EXPECT_FALSE(fire._choice);
  EXPECT_TRUE(fire.MaxEnergy());
  EXPECT_TRUE(fire.light->activeSelf());
}

TEST(Boosts, LampChargesOnlyFromBurstBubblesOfItsColourFifteenFillIt) {
  UiScenario s(LampLevel(kRedBlock, "1/1/0/0"));
  ASSERT_NE(ReadyBall(s), nullptr);
  Lamp& fire = LampNamed(s, "Lamp_FIRE");   // red
  Lamp& grow = LampNamed(s, "Lamp_GROW");   // green
  eng::Transform* water = Named(s, "CanvasBoosts").transform().Find("Lamp_WATER");
  ASSERT_NE(water, nullptr);
  EXPECT_FALSE(water->object().activeSelf()) << "a power-up the level does not offer: hidden";

  // Three greens: the green lamp charges, the red one does not.
  ASSERT_NE(Shoot(s, ItemColor::GREEN, CellPos(s, 1, 3)), nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_NEAR(grow.Charge(), 3 * Lamp::kFillStep, 1e-5f);
  EXPECT_EQ(fire.Charge(), 0);

  // Fourteen reds and the red shot: not full after fourteen, full with the fifteenth.
  std::vector<float> charges;
  auto id = Ball::OnDestroy.Subscribe([&](ItemColor c) {
    if (c == ItemColor::RED) charges.push_back(fire.Charge());
  });
  const std::size_t fillsBefore = s.audio().CountOf("powerup_fill");
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 3, 6)), nullptr);
  ASSERT_TRUE(Resolve(s));
  Ball::OnDestroy.Unsubscribe(id);
  ASSERT_EQ(charges.size(), 15u);
  EXPECT_LT(charges[13], 1.f);
  EXPECT_GE(charges[14], 1.f);
  EXPECT_TRUE(fire.MaxEnergy());
  EXPECT_TRUE(fire.light->activeSelf()) << "a full lamp glows";
  EXPECT_EQ(s.audio().CountOf("powerup_fill"), fillsBefore + 1);
  EXPECT_NEAR(grow.Charge(), 3 * Lamp::kFillStep, 1e-5f);

  // Bubbles bursting outside Playing and BlockedGame charge nothing.
  GameEvent::SetGameStatus(GameState::WinProccess);
  grow.Fill();
  EXPECT_NEAR(grow.Charge(), 3 * Lamp::kFillStep, 1e-5f);
}

TEST(Boosts, TheOfferedLampsStandSideBySideFromTheLeft) {
  UiScenario s(LampLevel(kRedBlock, "0/1/0/1"));
  ASSERT_TRUE(s.Settle());
  const float grow = LampNamed(s, "Lamp_GROW").transform().position().x;
  const float triple = LampNamed(s, "Lamp_TRIPLE").transform().position().x;
  EXPECT_LT(grow, triple);
  EXPECT_NEAR(triple - grow, 0.68f, 1e-3f) << "no gap where the FIRE and WATER lamps would be";
  EXPECT_NEAR(LampNamed(s, "Lamp_TRIPLE").lightningEffect->transform().position().x, triple, 1e-3f);
}

TEST(Boosts, ChosenLampIsUsedUpByTheShotAndTakenBackStaysFull) {
  UiScenario s(LampLevel(kRedBlock, "1/0/0/0"));
  ASSERT_TRUE(s.Settle());
  Lamp& fire = LampNamed(s, "Lamp_FIRE");
  Press(s, fire.object());
  EXPECT_FALSE(fire._choice) << "an empty lamp cannot be chosen";
  FillUp(fire);
  Ball* ball = ReadyBall(s);
  Press(s, fire.object());
  ASSERT_EQ(ball->PowerUp(), Powerups::FIRE);
  EXPECT_TRUE(fire.lightningEffect->activeSelf());
  Press(s, fire.object());
  EXPECT_EQ(ball->PowerUp(), Powerups::NONE) << "taken back";
  EXPECT_TRUE(fire.MaxEnergy()) << "the lamp stays charged";

  Press(s, fire.object());
  ASSERT_EQ(ball->PowerUp(), Powerups::FIRE);
  const std::size_t clicks = s.audio().CountOf("powerup_click1") + s.audio().CountOf("powerup_click2");
  ASSERT_TRUE(ShootAt(s, CellPos(s, 3, 6)));
  EXPECT_EQ(fire.Charge(), 0) << "the shot uses the charge up";
  EXPECT_FALSE(fire._choice);
  EXPECT_EQ(s.audio().CountOf("powerup_click1") + s.audio().CountOf("powerup_click2"), clicks + 1);
  ASSERT_TRUE(Resolve(s));
  EXPECT_GT(s.score(), 0) << "the fire bubble blasted the reds";
}

TEST(Boosts, SuperAimAndBroaderVisionLastUntilResetBoosts) {
  UiScenario s(LampLevel(kRedBlock, "0/0/0/0"));
  InitScript::AimBoost = 1;
  InitScript::ExtraSwitchBallsBoost = 1;
  ASSERT_TRUE(s.Settle());
  Press(s, Named(s, "AimBoost"));
  Press(s, Named(s, "ExtraSwitchBallsBoost"));
  EXPECT_EQ(InitScript::AimBoost, 0);
  EXPECT_EQ(InitScript::ExtraSwitchBallsBoost, 0);
  ASSERT_TRUE(BoostVariables::AimBoost);
  ASSERT_TRUE(BoostVariables::ExtraSwitchBallsBoost);
  EXPECT_TRUE(LauncherBox(s)->aim_boost_effect->activeSelf()) << "the launcher glows with the super aim";
  // A second press while in use spends nothing more.
  InitScript::AimBoost = 3;
  Press(s, Named(s, "AimBoost"));
  EXPECT_EQ(InitScript::AimBoost, 3);

  // Two shots later both still hold: the extra box is in use and the aim line after a wall
  // bounce is the long, outlined one.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(ShootAt(s, {-3.8f, 0.5f}));
  ASSERT_TRUE(SettleBoxes(s));
  EXPECT_TRUE(BoostVariables::AimBoost);
  EXPECT_TRUE(s.RunUntil([&] { return In(ExtraBox(s)) != nullptr; }, 120)) << "the broader vision's extra bubble";
  DrawLine& line = AimLine(s);
  s.PressAt({-3.8f, 0.5f});
  s.MoveTo({-3.8f, 0.6f});
  EXPECT_GT(ShownSecondDots(line, 0), 3) << "longer than the plain line after the bounce";
  s.ReleaseAt({5, -6});  // released below the lowest aim: no shot

  BoostVariables::ResetBoosts();  // as the flow does on WinProccess and GameOver
  EXPECT_FALSE(BoostVariables::AimBoost);
  EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);
  EXPECT_EQ(DrawLine::GetAimPoints(), 3);
}

TEST(Boosts, ANewLevelStartsWithoutTheLastLevelsBoosts) {
  UiScenario s(LampLevel(kRedBlock, "0/0/0/0"));
  InitScript::AimBoost = 1;
  ASSERT_TRUE(s.Settle());
  Press(s, Named(s, "AimBoost"));
  ASSERT_TRUE(BoostVariables::AimBoost);
  // Left for the map without a win or a game over, then a level again.
  s.world().LoadScene("game");
  s.Frames(2);
  EXPECT_FALSE(BoostVariables::AimBoost);
  EXPECT_EQ(InitScript::AimBoost, 0);
}

}  // namespace
}  // namespace cub::test

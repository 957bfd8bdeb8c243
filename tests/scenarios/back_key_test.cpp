// The device back key: in a level it asks before leaving for the map and holds play while it
// asks; on the map it asks before quitting; a second press while it asks closes the question.
#include <gtest/gtest.h>

#include "economy/init_script.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "scenarios/scenario.h"
#include "ui/menus/menu_manager.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

// Presses the back key in a running scenario and follows the question from asking to answer. Back
// queues the key and runs one frame to have it handled; Asking and Question then read the menu
// manager. Answers are given by calling ConfirmationYes directly. Both tests install the UiManager
// once the scenario is built and reset it at the end.
void Back(Scenario& s) {
  eng::Input::PushBackKey();
  s.Frames(1);
}

bool Asking() { return MenuManager::Instance() && MenuManager::Instance()->Asking(); }

// Call it only after Asking has returned true, since the manager must exist.
std::string Question() { return MenuManager::Instance()->question->text; }

TEST(BackKey, InALevelAsksHoldsPlayAndASecondPressOrNoGoesOn) {
  Scenario s(2, 1);
  UiManager::Install(s.world());
  ASSERT_TRUE(s.Settle());
  ASSERT_NE(MenuManager::Instance(), nullptr);
  Back(s);
  ASSERT_TRUE(Asking()) << "one question, though the economy and the level both handle the key";
  EXPECT_EQ(Question(), "Leave this level?");
  EXPECT_EQ(s.world().time().timeScale, 0.f) << "play stands still while it asks";
  const double t = s.time();
  // Frames still run, but with a time scale of 0 the clock must not move.
  s.Frames(30);
  EXPECT_EQ(s.time(), t);
  Back(s);
  EXPECT_FALSE(Asking()) << "a second press closes the question";
  EXPECT_EQ(s.world().time().timeScale, 1.f);
  EXPECT_EQ(s.status(), GameState::Playing);

  Back(s);
  ASSERT_TRUE(Asking());
  MenuManager::Instance()->ConfirmationYes(false);  // No
  EXPECT_FALSE(Asking());
  EXPECT_EQ(s.world().activeScene(), "game");

  // Read just before leaving, so the later check covers the way out alone.
  const int lives = InitScript::Lifes;
  Back(s);
  ASSERT_TRUE(Asking());
  MenuManager::Instance()->ConfirmationYes(true);  // Yes
  // The answer is given between frames, so the change of scene gets two frames to happen.
  s.Frames(2);
  EXPECT_EQ(s.world().activeScene(), "map") << "straight to the map";
  EXPECT_EQ(InitScript::Lifes, lives) << "without spending a life";
  EXPECT_EQ(s.world().time().timeScale, 1.f);
  EXPECT_FALSE(eng::Device::QuitRequested());
  UiManager::Reset();
}

TEST(BackKey, OnTheMapAsksBeforeQuittingAndASecondPressCloses) {
  Scenario::Options o;
  o.scene = "map";
  Scenario s(o);
  UiManager::Install(s.world());
  s.Frames(5);
  Back(s);
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Question(), "Quit the game?");
  Back(s);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(eng::Device::QuitRequested());
  Back(s);
  ASSERT_TRUE(Asking());
  MenuManager::Instance()->ConfirmationYes(true);
  // The request is made within the ConfirmationYes call, so no frame runs before this check.
  EXPECT_TRUE(eng::Device::QuitRequested()) << "yes ends the application";
  UiManager::Reset();
}

}  // namespace
}  // namespace cub::test

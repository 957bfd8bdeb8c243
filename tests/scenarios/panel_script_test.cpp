// Panels over a real level, driven by a script as a player would drive them: the dimmed
// backdrop keeps a tap from shooting, `tap` presses a panel's button through the pointer, the
// close button closes the panel with its sounds, and play goes on.
#include <gtest/gtest.h>

#include "app/script_player.h"
#include "app/shot_script.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/render/button.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_events.h"
#include "scenarios/scenario.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace {

using cub::GameState;
using cub::UiManager;
using cub::UiTag;
using cub::test::Scenario;

std::vector<cub::ShotCommand> Script(std::string_view text) {
  std::string error;
  auto commands = cub::ParseShotScript(text, &error);
  EXPECT_TRUE(commands) << error;
  return commands.value_or(std::vector<cub::ShotCommand>{});
}

class PanelRun : public ::testing::Test {
 protected:
  PanelRun() : s(1, 4) {
    eng::RenderSystem::Install(s.world(), std::make_shared<eng::RecordingRenderBackend>());
    eng::UiEventSystem::Install(s.world());
    UiManager::Install(s.world());
  }
  ~PanelRun() override { UiManager::Reset(); }

  // Plays the script to its end (or failure) within the frame budget. Earlier players stay
  // hooked into the world (finished, they do nothing), so they are kept alive.
  cub::ScriptPlayer& Play(std::string_view text, std::uint64_t frames = 60 * 60) {
    players.push_back(std::make_unique<cub::ScriptPlayer>(s.world(), Script(text), false));
    player = players.back().get();
    player->Install();
    s.RunUntil([&] { return player->finished(); }, frames);
    return *player;
  }

  std::vector<std::unique_ptr<cub::ScriptPlayer>> players;  // destroyed after the world
  Scenario s;
  cub::ScriptPlayer* player = nullptr;
};

TEST_F(PanelRun, TheBackdropSwallowsTheShotAndTheCloseButtonGivesPlayBack) {
  ASSERT_TRUE(s.Settle());
  const float moves = s.moves();
  eng::Object* notice = UiManager::Instance().OpenUi(UiTag::NoticeLittle);
  ASSERT_NE(notice, nullptr);
  s.Frames(30);  // the opening pop
  s.TapAt({3.f, -2.f});  // beside and below the small window, on the dimmed field (a shot without it)
  s.Frames(30);
  EXPECT_EQ(s.moves(), moves) << "a tap on the backdrop does not shoot";

  s.audio().Clear();
  Play("tap Close\nwait 0.5\n");
  EXPECT_TRUE(player->failure().empty()) << player->failure();
  EXPECT_FALSE(notice->activeSelf()) << "closed through the panel manager after its animation";
  EXPECT_EQ(s.audio().CountOf("click"), 1u);
  EXPECT_EQ(s.audio().CountOf("swish2"), 1u);

  Play("shoot 3 -2\nwait 2\n");
  EXPECT_EQ(s.moves(), moves - 1) << "with the panel gone a tap shoots again";
}

TEST_F(PanelRun, TapFindsAButtonByItsLabelKeyInEitherLanguageAndReopenPlaysTheSwish) {
  ASSERT_TRUE(s.Settle());
  eng::Device::SetLanguageOverride(eng::SystemLanguage::ChineseSimplified);
  cub::Lang::Reset();
  eng::Object* retry = UiManager::Instance().OpenUi(UiTag::MenuRetry);
  EXPECT_EQ(retry->transform().Find("Window/Quit/Text")->object().GetComponent<eng::Text>()->text, "退出");
  eng::Device::SetLanguageOverride(std::nullopt);
  bool quit = false;
  retry->transform().Find("Window/Quit")->object().GetComponent<eng::Button>()->onClick.Subscribe([&] { quit = true; });
  Play("wait 0.4\ntap Quit\n");
  EXPECT_TRUE(quit) << "the label \"Quit\" names the button";
  EXPECT_TRUE(player->failure().empty()) << player->failure();

  UiManager::Instance().CloseUi(UiTag::MenuRetry);
  s.audio().Clear();
  UiManager::Instance().OpenUi(UiTag::MenuRetry);
  EXPECT_EQ(s.audio().CountOf("swish1"), 1u) << "each opening plays the first swish";
}

TEST_F(PanelRun, ATapOnAButtonThatNeverShowsFailsWithItsLineAfterTenSeconds) {
  ASSERT_TRUE(s.Settle());
  const double start = s.time();
  Play("# nothing called so\n\ntap Nowhere\nquit\n", 60 * 30);
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(player->failure(), "script line 3: no button or tap target \"Nowhere\" showed within 10 s");
  EXPECT_NEAR(s.time() - start, 10.0, 0.1);
}

TEST_F(PanelRun, AButtonUnderAnotherPanelIsNotShown) {
  ASSERT_TRUE(s.Settle());
  UiManager::Instance().OpenUi(UiTag::MenuWin);            // on WorldCanvas
  UiManager::Instance().OpenUi(UiTag::NoticeLittle);       // on CanvasMenu, above it
  s.Frames(30);
  Play("tap Next\n", 60 * 12);
  EXPECT_NE(player->failure().find("\"Next\""), std::string::npos) << "the notice's backdrop covers it";
  UiManager::Instance().CloseUi(UiTag::NoticeLittle);
  Play("tap Next\n");
  EXPECT_TRUE(player->failure().empty()) << player->failure();
}

// Counts the frames in which the device back key went down.
struct BackKeyWatch : eng::Component {
  int presses = 0;
  void Update() override { presses += eng::Input::BackKeyDown(); }
};

TEST_F(PanelRun, BackPressesTheDeviceBackKeyOnce) {
  auto& watch = s.world().CreateObject("Watch").AddComponent<BackKeyWatch>();
  Play("back\nwait 0.2\n");
  EXPECT_EQ(watch.presses, 1);
}

TEST_F(PanelRun, UntilWaitsForTheStatusAndWaitForGameTime) {
  Play("until Playing\n");
  EXPECT_EQ(s.status(), GameState::Playing);
  const double start = s.time();
  Play("wait 1.5\n");
  EXPECT_NEAR(s.time() - start, 1.5, 0.05);
}

}  // namespace

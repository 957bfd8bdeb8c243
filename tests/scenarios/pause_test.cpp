// Pause freezes a level: a flying bubble and a running destruction stand still while the pause
// panel is open, no shot can be released, and resuming continues exactly where play stopped.
// Seeded whole levels played with pauses thrown in mid-shot end exactly as without them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/report.h"
#include "app/script_player.h"
#include "app/shot_script.h"
#include "economy/stored_keys.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_events.h"
#include "platform/storage/settings.h"
#include "presentation/sound_base.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"
#include "ui/game_main/ui_game_main.h"
#include "ui/menus/ui_pause.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

// The panel manager on the scenario's world, as the app installs it.
struct Panels {
  explicit Panels(Scenario& s) { UiManager::Install(s.world()); }
  ~Panels() { UiManager::Reset(); }
  Panels(const Panels&) = delete;
  Panels& operator=(const Panels&) = delete;
};

// A level text stored as level 2: level 1 opens the tutorial panel first.
Scenario::Options NotTheFirstLevel() { return Scenario::Options{.levelNumber = 2}; }

UiPause* PausePanel() {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(UiTag::MenuPause) : nullptr;
  return o && o->activeInHierarchy() ? o->GetComponent<UiPause>() : nullptr;
}

// Opens the pause panel through the game screen's pause button handler.
void Pause(Scenario& s) {
  ASSERT_NE(UiGameMain::Instance(), nullptr);
  UiGameMain::Instance()->Pause();
  ASSERT_EQ(s.status(), GameState::Pause);
  ASSERT_NE(PausePanel(), nullptr);
}

// Closes it as its close button does and runs until it has folded away.
void Resume(Scenario& s) {
  ASSERT_NE(PausePanel(), nullptr);
  PausePanel()->CloseButton();
  ASSERT_TRUE(s.RunUntil([] { return PausePanel() == nullptr; }, 60));
}

TEST(Pause, HoldsAFlyingBubbleAndTheShotEndsAsWithoutThePause) {
  const std::string level = ShotLevel({"1 1 0 0 0 0 0 0 0 2 2", "2 2 0 0 0 0 0 0 0 1 1"});
  const eng::Vec2 aim{-2.2f, 4.f};
  std::vector<BurstLog::Entry> plain;
  {
    Scenario s(level, NotTheFirstLevel());
    Panels panels(s);
    BurstLog log(s);
    ASSERT_NE(Shoot(s, ItemColor::BLUE, aim), nullptr);
    ASSERT_TRUE(Resolve(s));
    plain = log.entries();
    ASSERT_FALSE(plain.empty()) << "the shot bursts the pair it meets";
  }
  Scenario s(level, NotTheFirstLevel());
  Panels panels(s);
  BurstLog log(s);
  Ball* shot = Shoot(s, ItemColor::BLUE, aim);
  ASSERT_NE(shot, nullptr);
  s.Frames(6);  // under way
  const eng::Vec3 at = shot->transform().position();
  const float moves = s.moves();
  Pause(s);
  EXPECT_EQ(s.world().time().timeScale, 0.f);
  const double gameTime = s.world().time().time;
  s.Frames(120);
  EXPECT_EQ(shot->transform().position(), at) << "the bubble stands still in the air";
  EXPECT_EQ(s.world().time().time, gameTime) << "no game time passes";
  EXPECT_EQ(s.moves(), moves);
  EXPECT_EQ(s.status(), GameState::Pause);
  Resume(s);
  EXPECT_EQ(s.status(), GameState::BlockedGame) << "the shot goes on resolving";
  EXPECT_EQ(s.world().time().timeScale, 1.f);
  ASSERT_TRUE(Resolve(s));
  ASSERT_EQ(log.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(log.entries()[i].colour, plain[i].colour);
    EXPECT_EQ(log.entries()[i].step, plain[i].step) << "burst " << i << " in the same physics step";
    EXPECT_EQ(log.entries()[i].scoreBefore, plain[i].scoreBefore);
  }
}

TEST(Pause, HoldsARunningDestruction) {
  // A long blue line: its bubbles burst one physics step after another; the reds stay.
  Scenario s(ShotLevel({"1 1 1 1 1 1 1 1 0 2 2", "1 1 1 1 1 1 1 0 0 2 2"}), NotTheFirstLevel());
  Panels panels(s);
  BurstLog log(s);
  ASSERT_NE(Shoot(s, ItemColor::BLUE, {-1.f, 4.f}), nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return log.size() >= 3; }, 600));
  ASSERT_TRUE(s.level().block) << "caught in the middle of the run";
  Pause(s);
  const std::size_t burst = log.size();
  const int score = s.score();
  s.Frames(90);
  EXPECT_EQ(log.size(), burst) << "the destruction stands still";
  EXPECT_EQ(s.score(), score);
  Resume(s);
  ASSERT_TRUE(s.RunUntil([&] { return !s.level().block; }, 600));
  EXPECT_GT(log.size(), burst + 4) << "and goes on once play resumes";
}

TEST(Pause, PausedBetweenShotsNoShotIsReleasedAndClosingGivesTheTurnBack) {
  Scenario s(2, 1);
  Panels panels(s);
  ASSERT_TRUE(s.Settle());
  const float moves = s.moves();
  Pause(s);
  s.Frames(30);
  s.TapAt({0.f, 3.f});
  s.Frames(30);
  EXPECT_EQ(s.moves(), moves);
  EXPECT_FALSE(s.level().newBall);
  Resume(s);
  EXPECT_EQ(s.status(), GameState::Playing);
  EXPECT_TRUE(s.AtRest());
}

TEST(Pause, SoundOffWhilePausedIsStoredAndHeardAtOnceAndPlayResumes) {
  Scenario s(2, 1);
  Panels panels(s);
  ASSERT_TRUE(s.Settle());
  keys::Sound.Set(1);
  Pause(s);
  UiPause& panel = *PausePanel();
  ASSERT_TRUE(panel.soundOff);
  EXPECT_FALSE(panel.soundOff->activeSelf());
  panel.SoundOff();
  EXPECT_EQ(keys::Sound.Get(), 0);
  EXPECT_TRUE(panel.soundOff->activeSelf());
  float db = 0;
  ASSERT_TRUE(eng::AudioSystem::Of(s.world()).mixer().GetFloat("soundVolume", db));
  EXPECT_EQ(db, -80.f);
  if (SoundBase* player = SoundBase::Instance()) {
    EXPECT_EQ(player->source->volume, 0.f);
  }
  panel.MusicOff();
  EXPECT_EQ(keys::Music.Get(), 0.f);
  Resume(s);
  EXPECT_EQ(s.status(), GameState::Playing);

  // The next opening shows the stored state; switching back on restores it.
  Pause(s);
  EXPECT_TRUE(PausePanel()->soundOff->activeSelf());
  EXPECT_TRUE(PausePanel()->musicOff->activeSelf());
  PausePanel()->SoundOff();
  PausePanel()->MusicOff();
  EXPECT_EQ(keys::Sound.Get(), 1);
  EXPECT_EQ(keys::Music.Get(), 1.f);
  ASSERT_TRUE(eng::AudioSystem::Of(s.world()).mixer().GetFloat("soundVolume", db));
  EXPECT_EQ(db, 1.f);
}

TEST(Pause, TheButtonDoesNothingBeforePlayHasStarted) {
  Scenario s(2, 1);
  Panels panels(s);
  ASSERT_NE(s.status(), GameState::Playing);  // the field is still coming in
  const GameState before = s.status();
  UiGameMain::Instance()->Pause();
  EXPECT_EQ(s.status(), before);
  EXPECT_EQ(PausePanel(), nullptr);
  EXPECT_EQ(s.world().time().timeScale, 1.f);
}

// The final state of a run, without the frame count (a pause adds frames, never game time).
std::string Outcome(const eng::World& w) {
  RunReport r = CollectRunReport(w);
  r.frames = 0;
  return RunReportJson(r);
}

struct BotCase {
  int level;
  std::uint64_t seed;
  int pauseEvery;  // frames of play between pauses
};

void PrintTo(const BotCase& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.seed; }

std::string BotCaseName(const ::testing::TestParamInfo<BotCase>& info) {
  return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

class PausedBotRun : public ::testing::TestWithParam<BotCase> {
 protected:
  // The bot plays the level to its end; with pauses, the pause button is pressed every so many
  // frames while a shot is resolving (flight, bursts, falls, the field's scroll) and the panel
  // closed 40 frames later. (Between shots the bot may be half-way through a press, which a
  // pause rightly swallows; that case has its own test above.)
  static std::string Play(const BotCase& c, bool pauses, int* pausesTaken) {
    Scenario s(c.level, c.seed);
    Panels panels(s);
    AutoPlayer bot;
    PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
    play.Install();
    int sincePause = 0, held = -1;
    const bool done = s.RunUntil([&] {
      if (pauses && held < 0 && ++sincePause >= c.pauseEvery && UiGameMain::Instance() &&
          s.status() == GameState::BlockedGame) {
        UiGameMain::Instance()->Pause();
        if (PausePanel()) {
          held = 0;
          ++*pausesTaken;
        }
        sincePause = 0;
      } else if (held >= 0 && ++held == 40) {
        if (UiPause* p = PausePanel()) p->CloseButton();
      } else if (held > 40 && !PausePanel()) {
        held = -1;
      }
      return play.finished();
    }, 60 * 60 * 10);
    EXPECT_TRUE(done) << "still running after 10 minutes";
    return Outcome(s.world());
  }
};

TEST_P(PausedBotRun, EndsExactlyAsWithoutThePauses) {
  int taken = 0, none = 0;
  const std::string plain = Play(GetParam(), false, &none);
  const std::string paused = Play(GetParam(), true, &taken);
  EXPECT_GT(taken, 5);
  EXPECT_EQ(paused, plain);
}

INSTANTIATE_TEST_SUITE_P(Levels, PausedBotRun,
                         ::testing::Values(BotCase{2, 1, 37}, BotCase{5, 3, 23}, BotCase{9, 7, 51}), BotCaseName);

std::vector<ShotCommand> Script(std::string_view text) {
  std::string error;
  auto commands = ParseShotScript(text, &error);
  EXPECT_TRUE(commands) << error;
  return commands.value_or(std::vector<ShotCommand>{});
}

// The script's view: tap the pause button mid-shot, wait, resume by the panel's buttons.
std::string PlayScript(std::string_view text) {
  Scenario s(2, 5);
  eng::RenderSystem::Install(s.world(), std::make_shared<eng::RecordingRenderBackend>());
  eng::UiEventSystem::Install(s.world());
  Panels panels(s);
  ScriptPlayer player(s.world(), Script(text), false);
  player.Install();
  EXPECT_TRUE(s.RunUntil([&] { return player.finished(); }, 60 * 60 * 3));
  EXPECT_EQ(player.failure(), "");
  return Outcome(s.world());
}

TEST(PauseScript, PausingMidShotByTheButtonsGivesTheSameFinalReport) {
  const std::string plain = PlayScript(
      "until Playing\nshoot -2 4\nshoot 1 4.5\nshoot 2.5 3\nshoot -0.5 5\nuntil Playing\n");
  const std::string paused = PlayScript(
      "until Playing\nshoot -2 4\nwait 0.1\ntap PauseButton\nwait 1\ntap Continue\n"
      "shoot 1 4.5\nwait 0.4\ntap PauseButton\nwait 0.5\ntap closeMenuPause\n"
      "shoot 2.5 3\ntap PauseButton\nwait 2\ntap Continue\n"
      "shoot -0.5 5\nwait 0.7\ntap PauseButton\ntap Sound\ntap Sound\ntap Continue\nuntil Playing\n");
  EXPECT_EQ(paused, plain);
}

}  // namespace
}  // namespace cub::test

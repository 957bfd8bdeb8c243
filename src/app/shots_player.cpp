#include "app/shots_player.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/level_end_run.h"
#include "app/report.h"
#include "app/script_player.h"
#include "app/waits_for_player.h"
#include "app/whole_game_bot.h"
#include "economy/stored_keys.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "platform/device/device.h"

namespace cub {
namespace {

// The run of this process; it lives as long as the world that calls into it.
struct Run {
  std::unique_ptr<PlayDriver> bot;
  std::unique_ptr<WholeGameBot> wholeGame;
  std::unique_ptr<ScriptPlayer> script;
  int shotsFired() const {
    return bot ? bot->shotsFired() : wholeGame ? wholeGame->shotsFired() : script ? script->shotsFired() : 0;
  }
};

Run& TheRun() {
  static Run run;
  return run;
}

PlayDriver::Source BotSource(const AppOptions& options) {
  // The aim noise has its own source, seeded from the run's seed: a run repeats exactly.
  auto bot = std::make_shared<AutoPlayer>(
      AutoPlayer::Skill::FromLevel(options.botSkill, options.seed.value_or(0) ^ 0x9E3779B97F4A7C15ull));
  return [bot](eng::World& w) { return bot->Next(w); };
}

// The levels the whole-game bot played and the run's totals over them, why it stopped, and the
// stars stored for every level up to the furthest one it played.
void AddWholeGameRun(RunReport& r, const WholeGameBot& bot) {
  r.levels = bot.levels();
  AddLevelTotals(r);
  int furthest = 0;
  for (const LevelReport& l : r.levels) furthest = std::max(furthest, l.level);
  for (int level = 1; level <= furthest; ++level) r.storedStars.push_back(keys::LevelStarsCount(level).Get());
  r.endReason = bot.endReason();
}

}  // namespace

std::optional<int> ReadScriptOption(AppOptions& options) {
  if (options.shotsFile && options.scriptFile) {
    std::cerr << "cubrescue: give --shots or --script, not both\n";
    return 2;
  }
  if ((options.shotsFile || options.scriptFile) && options.autoplay) {
    std::cerr << "cubrescue: --autoplay plays by itself; it takes no --shots or --script\n";
    return 2;
  }
  const std::optional<std::string>& file = options.scriptFile ? options.scriptFile : options.shotsFile;
  if (!file) return std::nullopt;
  std::string error;
  auto commands = ReadShotScript(*file, &error);
  if (!commands) {
    std::cerr << "cubrescue: " << (options.scriptFile ? "script" : "shots") << " file " << error << "\n";
    return 2;
  }
  options.scriptCommands = std::move(*commands);
  return std::nullopt;
}

bool StartScriptedPlay(eng::World& world, const AppOptions& options, std::function<bool(const std::string&)> screenshot) {
  TheRun() = {};
  if (!options.shotsFile && !options.scriptFile && !options.autoplay) return true;
  if (!options.level && options.shotsFile) {
    std::cerr << "cubrescue: --shots plays a level: give --level N\n";
    return false;
  }
  if (options.autoplay && !options.level) {
    // From the map: the bot plays the whole game, level after level, through the panels.
    TheRun().wholeGame = std::make_unique<WholeGameBot>(
        world, WholeGameBot::Settings{.levels = options.levels, .buyMoves = options.buyMoves, .ads = options.ads.has_value()}, BotSource(options));
    TheRun().wholeGame->onFinished = [] { eng::Device::Quit(); };
    TheRun().wholeGame->Install();
    return true;
  }
  // A run of one level ends at its panels (app/level_end_run.h); a script from the map, once it
  // is used up, at the next moment the game waits for the player (app/waits_for_player.h).
  using Player = LevelEndRun::Player;
  const Player kind = options.autoplay ? Player::Bot : options.scriptFile ? Player::Script : Player::Shots;
  std::function<void()> done = [] { eng::Device::Quit(); };
  if (options.level) {
    LevelEndRun::Install(world, kind);
    done = &LevelEndRun::PlayerDone;
  } else {
    EndAtTheNextWait::Install(world);
    done = &EndAtTheNextWait::Arm;
  }
  if (options.autoplay) {
    TheRun().bot = std::make_unique<PlayDriver>(world, BotSource(options));
    TheRun().bot->onFinished = done;
    TheRun().bot->Install();
    return true;
  }
  // --shots ends with the level, as it always has; --script goes on through the panels.
  auto& player = TheRun().script =
      std::make_unique<ScriptPlayer>(world, options.scriptCommands, /*endsWithLevel=*/!options.scriptFile);
  player->takeScreenshot = std::move(screenshot);
  // A failed command ends the run at once, wherever the level is; so does `quit` from the map.
  player->onFinished = [done, p = player.get(), fromMap = !options.level] {
    if (!p->failure().empty() || (fromMap && p->quit())) return eng::Device::Quit();
    done();
  };
  player->Install();
  return true;
}

int FinishScriptedPlay(const eng::World& world, const AppOptions& options) {
  const Run& run = TheRun();
  if (!run.bot && !run.script && !run.wholeGame) return 0;
  int rc = 0;
  if (run.script && !run.script->failure().empty()) {
    std::cerr << "cubrescue: " << run.script->failure() << "\n";
    rc = 1;
  } else if (run.script && options.scriptFile && !run.script->Unfinished().empty()) {
    std::cerr << "cubrescue: " << run.script->Unfinished() << "\n";
    rc = 1;
  }
  if (options.report) {
    RunReport r = CollectRunReport(world);
    r.level = options.level.value_or(keys::OpenLevel.Get());
    r.seed = options.seed.value_or(0);
    r.shotsFired = run.shotsFired();
    if (run.wholeGame) AddWholeGameRun(r, *run.wholeGame);
    PrintRunReport(r);
  }
  return rc;
}

}  // namespace cub

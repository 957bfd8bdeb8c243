#include "app/shots_player.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app_options.h"
#include "app/report.h"
#include "app/shot_script.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "platform/device/device.h"

namespace cub {
namespace {

// The run of this process; it lives as long as the world that calls into it.
std::unique_ptr<PlayDriver>& Run() {
  static std::unique_ptr<PlayDriver> run;
  return run;
}

std::optional<std::vector<ShotCommand>> ReadShots(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cubrescue: cannot read the shots file " << path << "\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto shots = ParseShotScript(text.str(), &error);
  if (!shots) std::cerr << "cubrescue: " << error << "\n";
  return shots;
}

PlayDriver::Source ScriptSource(std::vector<ShotCommand> shots) {
  auto list = std::make_shared<std::vector<ShotCommand>>(std::move(shots));
  auto next = std::make_shared<std::size_t>(0);
  return [list, next](eng::World&) -> std::optional<PlayCommand> {
    if (*next >= list->size()) return std::nullopt;
    const ShotCommand& c = (*list)[(*next)++];
    if (c.kind == ShotCommand::Kind::Swap) return PlayCommand{PlayCommand::Kind::Swap, {}};
    return PlayCommand{PlayCommand::Kind::Aim, c.point};
  };
}

PlayDriver::Source BotSource() {
  auto bot = std::make_shared<AutoPlayer>();
  return [bot](eng::World& w) { return bot->Next(w); };
}

}  // namespace

bool StartScriptedPlay(eng::World& world, const AppOptions& options) {
  if (!options.shotsFile && !options.autoplay) return true;
  if (!options.level) {
    std::cerr << "cubrescue: --shots and --autoplay play a level: give --level N\n";
    return false;
  }
  PlayDriver::Source source;
  if (options.shotsFile) {
    auto shots = ReadShots(*options.shotsFile);
    if (!shots) return false;
    source = ScriptSource(std::move(*shots));
  } else {
    source = BotSource();
  }
  Run() = std::make_unique<PlayDriver>(world, std::move(source));
  Run()->onFinished = [] { eng::Device::Quit(); };
  Run()->Install();
  return true;
}

void FinishScriptedPlay(const eng::World& world, const AppOptions& options) {
  if (!Run() || !options.report) return;
  RunReport r = CollectRunReport(world);
  if (options.level) r.level = *options.level;
  r.seed = options.seed.value_or(0);
  r.shotsFired = Run()->shotsFired();
  PrintRunReport(r);
}

}  // namespace cub

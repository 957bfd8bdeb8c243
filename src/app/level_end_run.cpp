/*
 * Checks at the end of each frame whether a single-level run is over and, if so, asks the device
 * to quit. Install resets the shared run state and adds the hooks; PlayerDone sets a flag there
 * that the checks read. Panels are looked at first, and the cases without a panel count only once
 * the player is done.
 */
#include "app/level_end_run.h"

#include "flow/game_event.h"
#include "play/bot/play_driver.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "ui/level_end/ui_failed_banner.h"
#include "ui/level_end/ui_win_menu.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

struct RunState {
  LevelEndRun::Player player = LevelEndRun::Player::Bot;
  bool playerDone = false;
  // World time that follows the clock until the player is done and then stands still, so the
  // give-up wait is measured from it.
  double doneAt = 0;
  bool declined = false;
};

RunState& S() {
  static RunState s;
  return s;
}

template <class Panel>
Panel* Showing(UiTag tag) {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(tag) : nullptr;
  return o && o->activeInHierarchy() ? o->GetComponent<Panel>() : nullptr;
}

bool Shown(UiTag tag) {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(tag) : nullptr;
  return o && o->activeInHierarchy();
}

void Quit(const char* why) {
  eng::Log::Debug("The level run ends: {}", why);
  eng::Device::Quit();
}

void AtEndOfFrame(eng::World& world) {
  // The checks would otherwise ask to quit again in every frame left after the first request.
  if (eng::Device::QuitRequested()) return;
  RunState& s = S();
  const bool chooses = s.player == LevelEndRun::Player::Script;
  // A script goes on through the panels for as long as it has commands.
  if (chooses && !s.playerDone) return;
  if (const UiWinMenu* win = Showing<UiWinMenu>(UiTag::MenuWin); win && win->scoreCounted())
    return Quit("the win panel has counted the score");
  if (Shown(UiTag::MenuFailed)) return Quit("the failure panel shows");
  if (UiFailedBanner* offer = Showing<UiFailedBanner>(UiTag::PreFailedBanner); offer && !offer->opening()) {
    if (chooses) return Quit("the continue offer waits for the player");
    // The offer may stay active for some frames after UiClose; the flag makes the run decline it
    // only once.
    if (!s.declined) {
      s.declined = true;
      eng::Log::Debug("The run declines the continue offer");
      offer->UiClose();
    }
    // While the offer is up, the checks below, including the give-up wait, are skipped.
    return;
  }
  if (!s.playerDone) return;
  if (!LevelEnded()) return Quit("the player is done and the level waits for a shot");
  // A player done at 40 s makes the run give up once the time passes 160 s.
  if (world.time().time - s.doneAt > LevelEndRun::kLongestWait) {
    eng::Log::Warning("The level's panels did not come within {} s; the run ends", LevelEndRun::kLongestWait);
    Quit("no panel came");
  }
}

}  // namespace

void LevelEndRun::Install(eng::World& world, Player player) {
  S() = {};
  S().player = player;
  eng::World* w = &world;
  world.AddHook(eng::Phase::EndOfFrame, [w](float) { AtEndOfFrame(*w); });
  // The clock of the give-up wait starts when the player is done.
  world.AddHook(eng::Phase::EndOfFrame, [w](float) {
    if (!S().playerDone) S().doneAt = w->time().time;
  }, -1);
}

void LevelEndRun::PlayerDone() { S().playerDone = true; }

}  // namespace cub

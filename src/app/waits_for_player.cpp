/*
 * Decides whether the game needs the player's next action and, once armed, quits the program at
 * that moment. Panels are asked first, then a running level, then the map, so an open panel hides
 * whatever lies beneath it. Install clears the shared wait state and hooks the check to the end of
 * the frame. Arm only sets a flag in that state, so it must come after Install to have an effect.
 */
#include "app/waits_for_player.h"

#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/levels_map.h"
#include "map/waypoints_mover.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "ui/level_end/ui_win_menu.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

struct WaitState {
  bool armed = false;
  double armedAt = -1;  // game time it was armed; set by the first frame after
};

WaitState& S() {
  static WaitState s;
  return s;
}

// Some panel shows; `ready` says whether one of them has finished opening (and counting).
bool PanelShows(bool& ready) {
  ready = false;
  const UiManager* panels = UiManager::Existing();
  if (!panels) return false;
  bool shows = false;
  for (int t = int(UiTag::PlayMenu); t <= int(UiTag::MenuRetry); ++t) {
    const eng::Object* panel = panels->GetUi(UiTag(t));
    if (!panel || !panel->activeInHierarchy()) continue;
    shows = true;
    const UiBase* base = panel->GetComponent<UiBase>();
    // A panel still opening or counting shows but is not ready; the loop goes on, since one
    // finished panel is enough.
    if (base && base->opening()) continue;
    if (const UiWinMenu* win = panel->GetComponent<UiWinMenu>(); win && !win->scoreCounted()) continue;
    ready = true;
  }
  return shows;
}

}  // namespace

bool WaitsForPlayer(const eng::World& world) {
  if (const ScenesLoader* loader = ScenesLoader::Live(); loader && loader->_loading) return false;
  bool ready = false;
  // While a panel shows, its readiness is the whole answer, even when the map below is idle.
  if (PanelShows(ready)) return ready;
  if (mainscript::Instance()) return ReadyForShot(world);
  LevelsMap* map = LevelsMap::Instance();
  if (!map || world.activeScene() != "map" || GameEvent::GameStatus() != GameState::Map) return false;
  const WaypointsMover* walker = map->WaypointsMover.get();
  return !walker || !walker->IsWalking();
}

void EndAtTheNextWait::Install(eng::World& world) {
  S() = {};
  eng::World* w = &world;
  world.AddHook(eng::Phase::EndOfFrame, [w](float) {
    WaitState& s = S();
    if (!s.armed || eng::Device::QuitRequested()) return;
    // The clock starts at the first armed check: from 10 s of game time, the run gives up once 130
    // s are passed.
    if (s.armedAt < 0) s.armedAt = w->time().time;
    if (WaitsForPlayer(*w)) {
      eng::Log::Debug("The run ends: the game waits for the player ({})", ToString(GameEvent::GameStatus()));
      return eng::Device::Quit();
    }
    if (w->time().time - s.armedAt > kLongestWait) {
      eng::Log::Warning("The game did not come to wait for the player within {} s; the run ends", kLongestWait);
      eng::Device::Quit();
    }
  });
}

void EndAtTheNextWait::Arm() { S().armed = true; }

}  // namespace cub

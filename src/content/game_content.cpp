/*
 * Runs the registration functions of the game's subsystems in a fixed sequence. It builds no scene
 * itself; the game scene's builder runs later, from what was registered.
 */
#include "content/game_content.h"

#include "content/game_scene.h"
#include "content/level_end_scene.h"
#include "content/level_start_panel.h"
#include "content/map_scene.h"
#include "content/menus_content.h"
#include "content/scenes_loader_template.h"
#include "content/shop_panels.h"
#include "content/templates_boosts.h"
#include "content/templates_effects.h"
#include "content/templates_field.h"
#include "content/templates_launcher.h"
#include "content/templates_panels.h"

namespace cub {

void RegisterGameContent() {
  // RegisterGameScene and the scene's builder call this again, so it has to tolerate repeats.
  RegisterFieldTemplates();
  RegisterGameScene();
  // Other subsystems' content registrations are called here, each on its own line.
  RegisterEffectTemplates();
  // Parts added through AddGameScenePart run in order of first registration, so reordering calls
  // that add them changes the build order.
  RegisterLauncherContent();
  RegisterBoostContent();
  RegisterMenusContent();
  RegisterScenesLoaderTemplate();
  RegisterMapScene();
  RegisterLevelEndContent();
  RegisterPanelTemplates();
  RegisterShopPanels();
  RegisterLevelStartPanel();
}

}  // namespace cub

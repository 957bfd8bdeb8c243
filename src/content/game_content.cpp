#include "content/game_content.h"

#include "content/game_scene.h"
#include "content/templates_effects.h"
#include "content/templates_field.h"
#include "content/templates_launcher.h"

namespace cub {

void RegisterGameContent() {
  RegisterFieldTemplates();
  RegisterGameScene();
  // Other subsystems' content registrations are called here, each on its own line.
  RegisterEffectTemplates();
  RegisterLauncherContent();
}

}  // namespace cub

#include "content/game_content.h"

#include "content/game_scene.h"
#include "content/templates_field.h"

namespace cub {

void RegisterGameContent() {
  RegisterFieldTemplates();
  RegisterGameScene();
  // Other subsystems' content registrations are called here, each on its own line.
}

}  // namespace cub

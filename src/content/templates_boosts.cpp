#include "content/templates_boosts.h"

#include "content/game_scene.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "ui/game_main/ui_game_main.h"

namespace cub {
namespace {

void BuildBoostPart(eng::World&, const GameSceneRefs& r) {
  if (!r.column) return;
  auto& screen = r.column->AddComponent<UiGameMain>();
  if (r.pauseButton) screen.pause = r.pauseButton->ref();
}

}  // namespace

void RegisterBoostContent() { AddGameScenePart("boosts", BuildBoostPart); }

}  // namespace cub

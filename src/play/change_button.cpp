/*
 * Turns a pointer press within a circle around the object into a call to mainscript's ChangeBoost.
 */
#include "play/change_button.h"

#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace cub {

bool ChangeButton::Contains(eng::Vec2 worldPoint) const {
  return eng::Vec2::Distance(worldPoint, transform().position()) <= radius;
}

void ChangeButton::Update() {
  // GetMouseButtonDown is true only in the frame the press begins, so holding the pointer down
  // swaps once.
  if (!eng::Input::GetMouseButtonDown(0) || eng::Input::IsPointerOverUi()) return;
  auto* cam = eng::Camera::main(world());
  if (!cam) return;
  eng::Vec2 screen = eng::Input::mousePosition();
  if (!Contains(cam->ScreenToWorldPoint({screen.x, screen.y, 0}))) return;
  if (GameEvent::GameStatus() != GameState::Playing) return;
  if (auto* ms = mainscript::Instance()) ms->ChangeBoost();
}

}  // namespace cub

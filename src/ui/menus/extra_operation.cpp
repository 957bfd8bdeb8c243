/*
 * Turns a back key press into a yes-or-no question, or into No when one is already showing. The
 * press is recorded before anything else is decided, so a second call in the same frame cannot
 * close the question the first one has just opened.
 */
#include "ui/menus/extra_operation.h"

#include <cstdint>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "ui/menus/menu_manager.h"

namespace cub {
namespace {

// The frame whose press was handled: the game scene has two callers a frame.
struct Handled {
  const eng::World* world = nullptr;
  std::uint64_t frame = 0;
};
Handled& LastHandled() {
  static Handled handled;
  return handled;
}

// A world address or frame number kept from an earlier process could match by chance and swallow a
// press.
const eng::ResetOnNewProcess kReset{"ExtraOperation", [] { LastHandled() = {}; }};

}  // namespace

void ExtraOperation::PressEscape(eng::World& w) {
  if (!eng::Input::BackKeyDown()) return;
  Handled& last = LastHandled();
  if (last.world == &w && last.frame == w.time().frameCount) return;
  last = {&w, w.time().frameCount};

  MenuManager* menus = MenuManager::Instance();
  if (!menus || !menus->Confirmation) {
    eng::Log::Warning("ExtraOperation: the scene \"{}\" has no confirmation to ask with", w.activeScene());
    return;
  }
  if (menus->Asking()) {
    menus->ConfirmationYes(false);
    return;
  }
  if (w.activeScene() == kGameScene) {
    eng::World* world = &w;
    menus->ShowConfirmation([world](bool yes) {
      if (yes) world->LoadScene(kMapScene);
    }, kLeaveLevel);
    return;
  }
  menus->ShowConfirmation([](bool yes) {
    if (yes) eng::Device::Quit();
  }, kQuitGame);
}

}  // namespace cub

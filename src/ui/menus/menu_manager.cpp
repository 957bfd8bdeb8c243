/*
 * Puts up a yes/no question and delivers its answer. ShowConfirmation stores the callback,
 * activates the object and takes a PlayFreeze hold; ConfirmationYes consumes the callback, then
 * Hide deactivates the object and releases the hold. Disabling or destroying the manager releases
 * it too, so play can't stay frozen by a manager that is gone.
 */
#include "ui/menus/menu_manager.h"

#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/menus/play_freeze.h"
#include "ui/ui_base.h"

namespace cub {
namespace {

const eng::ResetOnNewProcess kReset{"MenuManager", [] { MenuManager::Reset(); }};

}  // namespace

void MenuManager::Awake() { instance_ = ref<MenuManager>(); }

void MenuManager::OnDisable() { PlayFreeze::Release(world(), this); }

void MenuManager::OnDestroy() {
  PlayFreeze::Release(world(), this);
  // Another manager may have registered itself since, and its entry must stay.
  if (instance_.get() == this) instance_.reset();
}

bool MenuManager::Asking() const {
  const eng::Object* c = Confirmation.get();
  return c && c->activeSelf();
}

void MenuManager::ShowConfirmation(std::function<void(bool)> callback, std::string_view text) {
  confirmationCallback = std::move(callback);
  if (eng::Text* t = question.get(); t && !text.empty()) t->text = Tr(text);
  eng::Object* c = Confirmation.get();
  // While the question already shows, a second call has replaced just the callback and any
  // non-empty text.
  if (!c || c->activeSelf()) return;
  c->SetActive(true);  // its UiBase plays the opening sound and pop
  PlayFreeze::Hold(world(), this);
}

void MenuManager::ConfirmationYes(bool confirm) {
  // Taken first: the callback may ask again, or end the scene.
  auto callback = std::move(confirmationCallback);
  confirmationCallback = nullptr;
  // Hide uses members, so it runs only if this component outlived the callback.
  auto self = ref<MenuManager>();
  if (callback) callback(confirm);
  if (self) Hide();
}

void MenuManager::Hide() {
  if (eng::Object* c = Confirmation.get()) c->SetActive(false);
  PlayFreeze::Release(world(), this);
}

}  // namespace cub

/*
 * Runs onClick for a usable button, and tints its target graphic from its state in each
 * LateUpdate.
 */
#include "platform/render/button.h"

#include "platform/core/object.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"

namespace eng {

void Button::Awake() {
  if (!targetGraphic)
    if (auto* g = object().GetComponent<Graphic>()) targetGraphic = g->ref<Graphic>();
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // A group higher up cannot turn back on what a lower one turns off.
  for (const Object* o = &object(); o; o = o->parent())
    for (auto* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

void Button::Click() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
  // Disabled wins over pressed.
  if (Graphic* g = targetGraphic.get())
    g->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace eng

/*
 * Builds the yes/no window under the holder and wires it to a MenuManager added there. Both
 * buttons play the click through the window's UiBase, then report their answer to the manager's
 * ConfirmationYes. The window is built active and hidden as the last step.
 */
#include "content/confirmation_menu.h"

#include "content/panel_look.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "ui/menus/extra_operation.h"
#include "ui/menus/menu_manager.h"
#include "ui/ui_base.h"

namespace cub {

void AddMenuHolder(eng::World& w, eng::Object& holder, eng::Object* congratulations) {
  auto& menus = holder.AddComponent<MenuManager>();
  // Without a congratulations menu the field keeps its default.
  if (congratulations) menus.CongratulationsMenu = congratulations->ref();

  panel::Frame f = panel::BuildFrame(w, "Confirmation", "", {440, 300}, false);
  eng::Object& root = *f.root;
  root.transform().SetParent(&holder.transform(), false);
  eng::RectOf(root).Stretch();
  // Over every panel of the scene, whatever the holder's own canvas order.
  auto& canvas = root.AddComponent<eng::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kConfirmationCanvasOrder;
  eng::Object& win = *f.window;
  panel::Picture(win, "Bear", "bear", {0, 70}, {110, 110});
  auto& question = panel::Label(win, "Question", ExtraOperation::kQuitGame, 30, {0, -15}, {390, 50});
  auto& no = panel::Button(win, "No", "No", panel::ButtonStyle::Orange, {-100, -95}, {170, 80});
  auto& yes = panel::Button(win, "Yes", "Yes", panel::ButtonStyle::Green, {100, -95}, {170, 80});

  // The common pop and sounds of a panel.
  auto& look = root.AddComponent<UiBase>();
  look.window = win.ref();
  // Relies on BuildFrame having put a CanvasGroup on the root; the result is used without a null
  // check.
  look.fade = root.GetComponent<eng::CanvasGroup>()->ref<eng::CanvasGroup>();

  menus.Confirmation = root.ref();
  menus.question = question.ref<eng::Text>();
  // The handlers capture references, not pointers, and look them up at each click, so a destroyed
  // manager or look is skipped.
  auto self = menus.ref<MenuManager>();
  auto lookRef = look.ref<UiBase>();
  no.onClick.Subscribe([self, lookRef] {
    if (UiBase* l = lookRef.get()) l->PlaySoundButton();
    if (MenuManager* m = self.get()) m->ConfirmationYes(false);
  });
  yes.onClick.Subscribe([self, lookRef] {
    if (UiBase* l = lookRef.get()) l->PlaySoundButton();
    if (MenuManager* m = self.get()) m->ConfirmationYes(true);
  });
  // The manager keeps a reference to the hidden root in Confirmation.
  root.SetActive(false);
}

}  // namespace cub

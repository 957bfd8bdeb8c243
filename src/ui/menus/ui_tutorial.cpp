/*
 * Shows the tutorial panel with a spotlight around the boost buttons and starts play when it
 * closes. Prepare resets the mask, collects the buttons' screen points and animates the
 * spotlight's radius from 0. UiClose takes effect once per Prepare, through closed_.
 */
#include "ui/menus/ui_tutorial.h"

#include <algorithm>

#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/screen.h"
#include "ui/menus/screen_point.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiTutorial* UiTutorial::OpenUi() {
  eng::Object* o = UiManager::Instance().OpenUi(UiTag::Tutorial);
  UiTutorial* t = o ? o->GetComponent<UiTutorial>() : nullptr;
  if (t) t->Prepare();
  return t;
}

UiTutorial* UiTutorial::Showing() {
  UiManager* m = UiManager::Existing();
  eng::Object* o = m ? m->GetUi(UiTag::Tutorial) : nullptr;
  return o && o->activeInHierarchy() ? o->GetComponent<UiTutorial>() : nullptr;
}

void UiTutorial::Prepare() {
  closed_ = false;
  // Closes the spotlight first, so a mask left open by an earlier showing does not appear when no
  // button is found.
  if (guideMask) {
    guideMask->SetVector("_Center", {0, 0, 0, 0});
    guideMask->SetFloat("_Silder", 0);
  }
  eng::Vec2 low{0, 0}, high{0, 0};
  bool any = false;
  for (std::size_t i = 0; i < kBoostNames.size(); ++i) {
    const eng::Object* boost = world().Find(kBoostNames[i]);
    _boostPositions[i] = boost ? std::optional<eng::Vec2>(ScreenPointOf(*boost)) : std::nullopt;
    if (!_boostPositions[i]) continue;
    const eng::Vec2 p = *_boostPositions[i];
    // Grows a box around the points found; the first point starts it, as the initial zeros would
    // pull it to the screen's corner.
    low = any ? eng::Vec2{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
    high = any ? eng::Vec2{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
    any = true;
  }
  // The spotlight opens over the boost buttons (none on a screen without them).
  if (!any || !guideMask) return;
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  const eng::Canvas* canvas = object().GetComponentInParent<eng::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  const eng::Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  guideMask->SetVector("_Center", {centre.x / w, centre.y / h, 0, 0});
  // The centre is a fraction of the screen, the radius is in canvas units. Buttons from (200, 300)
  // to (800, 300) at scale 1.5 give 600 / 2 / 1.5 + 70 = 270, and on a 1000 x 2000 screen the
  // centre (0.5, 0.15).
  const float radius = eng::Vec2::Distance(low, high) / 2 / scale + kSpotMargin;
  // The setter keeps its own share of the material, so it does not depend on the panel's member.
  auto material = guideMask;
  eng::tween::Float(object(), 0, radius, kSpotSeconds, [material](float r) { material->SetFloat("_Silder", r); })
      .SetEase(eng::Ease::OutQuad)
      .SetUpdate(true);
}

void UiTutorial::Click() { UiClose(); }

void UiTutorial::UiClose() {
  if (closed_) return;
  // Set before the calls below, so a second tap or a nested close can't set Playing again.
  closed_ = true;
  UiBase::UiClose();
  GameEvent::SetGameStatus(GameState::Playing);
  if (UiManager* m = UiManager::Existing()) m->DeleteUi(UiTag::Tutorial);
}

}  // namespace cub

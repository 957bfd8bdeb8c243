/*
 * Builds the map's button canvas with one UiMapMain on it that receives the clicks. Each button is
 * made by a shared helper, pinned to a screen corner and bound through OnClick; the life shop's
 * plus is the exception, as it hangs on the goods bar's lives pill. That bar therefore has to be
 * built before BuildMapButtons runs.
 */
#include "content/map_buttons.h"

#include <string>

#include "content/map_decoration.h"
#include "content/panel_look.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "ui/map_main/ui_map_main.h"

namespace cub {
namespace {

constexpr eng::Vec2 kReference{540, 960};
constexpr float kButtonSize = 96;
const eng::Color kInk = eng::Color::Hex(0x4A2513);

// Pins a widget to a corner (or edge) of the screen canvas.
void Pin(eng::Object& o, eng::Vec2 anchor, eng::Vec2 at) {
  // Equal minimum and maximum anchors tie the widget to one point, and the position is the offset
  // from it: anchor {0, 1} with {72, -138} means 72 right of and 138 below the top left corner.
  eng::RectTransform& r = eng::RectOf(o);
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(at);
}

// A round map button with its glyph and a caption under it, white on the meadow.
eng::Button& MapButton(eng::Object& canvas, std::string name, std::string_view icon, std::string caption,
                       eng::Vec2 anchor, eng::Vec2 at) {
  // The button is created at the origin and gets its real place from Pin.
  auto& b = panel::RoundButton(canvas, std::move(name), icon, {0, 0}, kButtonSize);
  Pin(b.object(), anchor, at);
  // The caption's offset is -96 / 2 - 6 = -54, just under the button's lower edge.
  auto& label = panel::Label(b.object(), "Caption", std::move(caption), 20, {0, -kButtonSize / 2 - 6}, {136, 30},
                             eng::Color::White());
  label.resizeTextForBestFit = true;
  label.resizeTextMinSize = 14;
  label.resizeTextMaxSize = 20;
  label.object().AddComponent<eng::Outline>().effectColor = kInk;
  return b;
}

// Captures a ref instead of the component itself, so a click that arrives after the UiMapMain is
// gone finds null and does nothing.
template <class F>
void OnClick(eng::Button& b, UiMapMain& main, F call) {
  auto self = main.ref<UiMapMain>();
  b.onClick.Subscribe(self, [self, call] {
    if (UiMapMain* m = self.get()) (m->*call)();
  });
}

}  // namespace

void BuildMapButtons(eng::World& w) {
  eng::Object& canvasObj = w.CreateObject("MapMain");
  auto& canvas = canvasObj.AddComponent<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.matchWidthOrHeight = 0;
  canvas.sortingOrder = 11;  // over the goods bar, under the menus and panels
  eng::RectOf(canvasObj);
  auto& main = canvasObj.AddComponent<UiMapMain>();

  auto& wheel = MapButton(canvasObj, "Wheel", "luck_wheel", "Lucky Wheel", {0, 1}, {72, -138});
  if (eng::Transform* icon = wheel.transform().Find("Icon")) {
    // The wheel's glyph is 96 * 0.78 = 74.88 units across, and only the glyph pulses, not the
    // button or its caption.
    eng::RectOf(icon->object()).SetSizeDelta({kButtonSize * 0.78f, kButtonSize * 0.78f});
    icon->object().AddComponent<MenuZoom>().amplitude = 0.06f;
  }
  OnClick(wheel, main, &UiMapMain::OpenLuckPlate);
  // Today's spins left, on an orange badge at the button's upper right (hidden at none).
  auto& badge = panel::Picture(wheel.object(), "SpinsBadge", "marker_open", {32, 32}, {40, 40});
  // The text starts empty; the refs stored below give UiMapMain the badge and its number to
  // update.
  auto& spins = eng::ui::MakeText(badge.object(), "SpinsLeft", "", 22, eng::Color::White(), {40, 30});
  spins.fontStyle = eng::FontStyle::Bold;
  eng::ui::Place(spins, {0.5f, 0.5f}, {0, 1}, {40, 30});
  spins.object().AddComponent<eng::Outline>().effectColor = kInk;
  main.spinsBadge = badge.object().ref();
  main.spinsLeft = spins.template ref<eng::Text>();

  auto& gems = MapButton(canvasObj, "FreeGems", "icon_video", "Free", {1, 1}, {-72, -138});
  panel::Picture(gems.object(), "Gem", "gem", {30, -26}, {44, 44});
  OnClick(gems, main, &UiMapMain::RewardGemsAd);

  auto& settings = MapButton(canvasObj, "Settings", "icon_settings", "Settings", {0, 0}, {72, 84});
  main.settingButton = settings.object().ref();
  OnClick(settings, main, &UiMapMain::OpenSettings);

  // The life shop: a "+" at the right end of the lives pill.
  if (eng::Object* lives = w.Find("GoodsBar/Lives")) {
    // As a child of the pill the plus moves with the goods bar and belongs to that canvas, while
    // its clicks still go to the UiMapMain here.
    auto& plus = panel::RoundButton(*lives, "LifeShop", "icon_plus", {118, 0}, 50);
    OnClick(plus, main, &UiMapMain::OpenLifeShop);
  }
}

}  // namespace cub

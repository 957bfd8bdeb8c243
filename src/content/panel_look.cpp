/*
 * Builds pop-up panels out of pictures from the world's PictureLibrary. BuildFrame makes the root,
 * backdrop and window, and the other builders fill a window or nest in one another: a button gets
 * its caption from Label and a round one its icon from Picture. Pictures that must stretch first
 * go through SlicedPictureName, which returns a name that Find then resolves. A missing library or
 * picture gives a null picture, and the widgets are still created.
 */
#include "content/panel_look.h"

#include <algorithm>

#include "content/art/ui_art.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "ui/button_look.h"
#include "ui/lang_text.h"

namespace cub::panel {
namespace {

// Alpha 0.62 dims what lies behind the panel without hiding it.
constexpr eng::Color kBackdrop{0.05f, 0.04f, 0.12f, 0.62f};
constexpr float kRibbonWidth = 350, kRibbonHeight = 88;  // the 384 x 96 picture; its tails end inside the close button

// Contains is asked first, so an unknown name gives null and never reaches the library's own Find.
eng::PictureRef Find(eng::World& w, std::string_view name) {
  auto* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

// Anchors to the parent's centre, so `at` is an offset from there: {0, 10} lies 10 units above it.
void At(eng::Component& c, eng::Vec2 at, eng::Vec2 size) { eng::ui::Place(c, {0.5f, 0.5f}, at, size); }

std::string_view ButtonPicture(ButtonStyle s) {
  switch (s) {
    case ButtonStyle::Green: return "button_green";
    case ButtonStyle::Orange: return "button_orange";
    case ButtonStyle::Blue: break;
  }
  // Blue leaves the switch to end here, which also gives a value outside the enum a picture.
  return "button_blue";
}

}  // namespace

// The key holds the picture's name but not its borders, so the first call in a world fixes them;
// use the same borders for a picture everywhere.
std::string SlicedPictureName(eng::World& w, std::string_view picture, float left, float bottom, float right, float top) {
  auto* lib = eng::PictureLibrary::Of(w);
  std::string name = std::string(picture) + "#sliced";
  // Without a library the name is returned unregistered, and Find turns it into null.
  if (!lib || lib->Contains(name)) return name;
  eng::PictureRef base = lib->Contains(picture) ? lib->Find(picture) : nullptr;
  if (!base) return std::string(picture);
  eng::PictureDef def;
  def.pixelsPerUnit = base->pixelsPerUnit;
  def.border = {left, bottom, right, top};
  // Covers the base's whole rect at the same scale, so the copy differs only in its borders.
  lib->AddRegion(name, base, base->rect, def);
  return name;
}

Frame BuildFrame(eng::World& w, std::string name, std::string titleKey, eng::Vec2 size, bool withClose) {
  Frame f;
  f.root = &w.CreateObject(std::move(name));
  eng::RectOf(*f.root).Stretch();
  f.root->AddComponent<eng::CanvasGroup>();

  auto& backdrop = eng::ui::MakeImage(*f.root, "Backdrop", nullptr, kBackdrop);
  eng::RectOf(backdrop.object()).Stretch();  // raycast target: taps around the window go nowhere

  const std::string frame = SlicedPictureName(w, "panel", art::kPanelSlice, art::kPanelSlice, art::kPanelSlice, art::kPanelSlice);
  auto& window = eng::ui::MakeImage(*f.root, "Window", Find(w, frame));
  window.type = eng::ImageType::Sliced;
  At(window, {0, 10}, size);
  f.window = &window.object();

  if (!titleKey.empty()) {
    // Narrow windows get a shorter ribbon, so its tails end before the close button.
    const float ribbonWidth = std::min(kRibbonWidth, size.x - 110);
    auto& ribbon = Picture(window.object(), "Ribbon", "ribbon", {0, size.y / 2 - 6},
                           {ribbonWidth, kRibbonHeight * ribbonWidth / kRibbonWidth});
    f.title = &Label(ribbon.object(), "Title", std::move(titleKey), 32, {0, 8}, {250, 46}, kButtonText);
    // A long translation shrinks from 32 down to 18 to fit its box.
    f.title->resizeTextForBestFit = true;
    f.title->resizeTextMinSize = 18;
    f.title->resizeTextMaxSize = 32;
    f.title->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    f.title->object().AddComponent<eng::Outline>().effectColor = eng::Color{0.45f, 0.05f, 0.1f, 0.9f};
  }
  // With a half size of 36 and its centre 14 inside the corner, the button sticks out 22 units
  // past the top and right edges.
  if (withClose) f.close = &RoundButton(window.object(), "Close", "icon_close", {size.x / 2 - 14, size.y / 2 - 14}, 72);
  return f;
}

eng::Button& Button(eng::Object& parent, std::string name, std::string labelKey, ButtonStyle style, eng::Vec2 at,
                    eng::Vec2 size) {
  eng::World& w = parent.world();
  // Only the left and right borders are set, so the rounded ends keep their width while the middle
  // stretches.
  const std::string face = SlicedPictureName(w, ButtonPicture(style), art::kButtonSlice, 0, art::kButtonSlice, 0);
  const std::string grey = SlicedPictureName(w, "button_disabled", art::kButtonSlice, 0, art::kButtonSlice, 0);
  auto& b = eng::ui::MakeButton(parent, std::move(name), Find(w, face));
  auto& img = *b.object().GetComponent<eng::Image>();
  img.type = eng::ImageType::Sliced;
  At(img, at, size);
  auto& look = b.object().AddComponent<ButtonLook>();
  look.disabledFace = Find(w, grey);
  if (!labelKey.empty()) {
    // The box is smaller than the face to keep words off the bevel: 210 x 84 leaves 180 x 60.
    auto& label = Label(b.object(), "Text", std::move(labelKey), 32, {0, 4}, {size.x - 30, size.y - 24}, kButtonText);
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 16;
    label.resizeTextMaxSize = 32;
    label.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    label.object().AddComponent<eng::Outline>().effectColor = eng::Color{0.1f, 0.12f, 0.05f, 0.55f};
    // Stays unset for a button made with an empty labelKey.
    look.label = label.ref<eng::Text>();
  }
  return b;
}

eng::Button& RoundButton(eng::Object& parent, std::string name, std::string_view icon, eng::Vec2 at, float size) {
  eng::World& w = parent.world();
  auto& b = eng::ui::MakeButton(parent, std::move(name), Find(w, "button_round"));
  At(*b.object().GetComponent<eng::Image>(), at, {size, size});
  b.object().AddComponent<ButtonLook>();
  // The icon scales with the button: size 96 gives a 57.6 square, raised by 3.84.
  Picture(b.object(), "Icon", icon, {0, size * 0.04f}, {size * 0.6f, size * 0.6f});
  return b;
}

eng::Text& Label(eng::Object& parent, std::string name, std::string key, int size, eng::Vec2 at, eng::Vec2 box,
                 eng::Color colour, bool bold) {
  auto& t = eng::ui::MakeText(parent, std::move(name), std::move(key), size, colour, box);
  t.fontStyle = bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  t.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  At(t, at, box);
  // Runs once the text holds its key, which is what gets translated.
  Translated(t);
  return t;
}

eng::Image& Picture(eng::Object& parent, std::string name, std::string_view picture, eng::Vec2 at, eng::Vec2 size) {
  auto& img = eng::ui::MakeImage(parent, std::move(name), Find(parent.world(), picture));
  // Off, so an icon lying on a button does not catch the tap meant for the button.
  img.raycastTarget = false;
  img.preserveAspect = true;
  At(img, at, size);
  return img;
}

eng::Object& StarRow(eng::Object& parent, eng::Vec2 at, float size, float spacing) {
  // Two gaps plus one star: size 60 and spacing 70 give a width of 200, with stars centred at -70,
  // 0 and 70.
  eng::Object& row = eng::ui::MakeRect(parent, "stars", {spacing * 2 + size, size});
  eng::ui::Place(eng::RectOf(row), {0.5f, 0.5f}, at, {spacing * 2 + size, size});
  for (int i = 0; i < 3; ++i) {
    const float lift = i == 1 ? size * 0.12f : 0;  // the middle star sits higher
    auto& slot = Picture(row, "Star" + std::to_string(i + 1), "star_empty", {(i - 1) * spacing, lift}, {size, size});
    // A child of its slot, so it follows the middle star's lift and covers the dim star exactly.
    auto& lit = Picture(slot.object(), "Lit", "star", {0, 0}, {size, size});
    lit.object().SetActive(false);
  }
  return row;
}

}  // namespace cub::panel

/*
 * Builds the menu panels and the two canvases that hold them, each behind a template name. A
 * template call runs the panel's builder, which lays out a frame with its texts and buttons and
 * passes it to Build; that attaches the behaviour, binds the close button and then gives the
 * buttons still unbound a click sound. The behaviour comes from a table filled through
 * SetPanelComponent and read each time a panel is built, so an installer has to be set before its
 * panel is made, though not before the templates are registered. Object names passed to the
 * builders are how other code finds the pieces, so renaming one breaks its lookup.
 */
#include "content/templates_panels.h"

#include <map>
#include <memory>

#include "content/panel_look.h"
#include "economy/counter.h"
#include "economy/goods_settings.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "ui/lang.h"
#include "ui/level_end/ui_failed_banner.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel.h"

namespace cub {
namespace {

using panel::ButtonStyle;
using panel::Frame;
using eng::Vec2;

// Screen canvases over the game's own (the score bar's is 10); the menu canvas above the other.
constexpr int kWorldCanvasOrder = 20;
constexpr int kMenuCanvasOrder = 30;

// Created at the first call, so SetPanelComponent also works while other global objects are still
// being initialised.
std::map<UiTag, std::function<void(eng::Object&)>>& Installers() {
  static std::map<UiTag, std::function<void(eng::Object&)>> installers;
  return installers;
}

// The panel's component: the registered one, else the generic panel; it animates the window and
// the fade, and the close button closes it.
eng::Object& Finish(UiTag tag, const Frame& f) {
  // An empty function counts as no installer, since calling one would throw. The generic panel
  // gets its tag here; a component added by an installer has its tag left alone.
  auto it = Installers().find(tag);
  if (it != Installers().end() && it->second) {
    it->second(*f.root);
  } else {
    f.root->AddComponent<UiPanel>().tag = tag;
  }
  UiBase* base = f.root->GetComponent<UiBase>();
  // Covers an installer that added no UiBase: from here on base is not null.
  if (!base) base = &f.root->AddComponent<UiPanel>();
  // Fills in only what the installer left unset. A panel without a window, such as the settings,
  // keeps an empty reference.
  if (!base->window && f.window) base->window = f.window->ref();
  // Unless the installer has set a fade, the root must carry a CanvasGroup, because the lookup's
  // result is used without a check. A root made by hand has to add one itself.
  if (!base->fade) base->fade = f.root->GetComponent<eng::CanvasGroup>()->ref<eng::CanvasGroup>();
  // If the installer has already bound the close button, its handler stays the only one; a second
  // would run UiClose on top of it.
  if (f.close && f.close->onClick.Count() == 0) {
    // The handler keeps a reference and looks it up at each press, so a press after the panel's
    // component is gone does nothing.
    auto panel = base->ref<UiBase>();
    f.close->onClick.Subscribe([panel] {
      if (UiBase* p = panel.get()) p->UiClose();
    });
  }
  return *f.root;
}

// The click sound on every button the panel's component left unbound, so no button is silent.
void ClickSounds(eng::Object& root) {
  UiBase* base = root.GetComponent<UiBase>();
  if (!base) return;
  auto panel = base->ref<UiBase>();
  // `true` takes in buttons that are inactive at the moment. Whether a button is unbound is judged
  // now, once: a handler added later runs in addition to this sound.
  for (eng::Button* b : root.GetComponentsInChildren<eng::Button>(true))
    if (b->onClick.Count() == 0)
      b->onClick.Subscribe([panel] {
        if (UiBase* p = panel.get()) p->PlaySoundButton();
      });
}

// The order matters: Finish binds the installer's handlers and the close button first, and
// ClickSounds then sees which buttons are left. The other way round every button would look
// unbound, and the close button would not be given its closing handler.
eng::Object& Build(UiTag tag, const Frame& f) {
  eng::Object& root = Finish(tag, f);
  ClickSounds(root);
  return root;
}

// A value the panel's component fills in (a number, a count): shown as it is, not translated.
eng::Text& Number(eng::Object& parent, std::string name, std::string value, int size, Vec2 at, Vec2 box,
                  eng::Color colour = panel::kInkText) {
  auto& t = eng::ui::MakeText(parent, std::move(name), std::move(value), size, colour, box);
  t.fontStyle = eng::FontStyle::Bold;
  // A value longer than its box runs past the edge instead of breaking into a second line.
  t.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  eng::ui::Place(t, {0.5f, 0.5f}, at, box);
  return t;
}

// A green button that pays in gems: the gem and the price text (named `priceName`).
eng::Button& PriceButton(eng::Object& win, std::string name, std::string priceName, std::string price, Vec2 at) {
  // The label is left empty because gem and price take its place. Inside the 190 wide button the
  // gem covers -67 to -23 and the price box -20 to 70, so the two do not touch.
  auto& b = panel::Button(win, std::move(name), "", ButtonStyle::Green, at, {190, 88});
  panel::Picture(b.object(), "Gem", "gem", {-45, 4}, {44, 44});
  Number(b.object(), std::move(priceName), std::move(price), 34, {25, 4}, {90, 50}, panel::kButtonText);
  return b;
}

// An orange "Free" button that shows a video first: the camera glyph before the label.
eng::Button& VideoButton(eng::Object& win, std::string name, std::string labelKey, Vec2 at, Vec2 size = {190, 88}) {
  auto& b = panel::Button(win, std::move(name), std::move(labelKey), ButtonStyle::Orange, at, size);
  // Relies on panel::Button naming its label "Text"; the result is used without a check. The label
  // moves 18 to the right to make room for the camera.
  eng::RectOf(b.object().transform().Find("Text")->object()).SetAnchoredPosition({18, 4});
  // Measured from the left edge so that it fits other widths: the camera's middle is at -58 on a
  // 190 wide button and at -83 on one of 240.
  panel::Picture(b.object(), "Video", "icon_video", {-size.x / 2 + 37, 4}, {44, 44});
  return b;
}

// ---- the level panels -----------------------------------------------------------------------

eng::Object& MenuPlay(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuPlay", "Level", {460, 560});
  eng::Object& win = *f.window;
  Number(win, "level", "1", 64, {0, 170}, {200, 80}, eng::Color::Hex(0xE0583A));
  panel::StarRow(win, {0, 80}, 92, 104);
  panel::Label(win, "BestLabel", "Best Score", 24, {-80, -10}, {200, 36});
  Number(win, "highestScore", "0", 32, {90, -10}, {160, 40});
  // Made before the gift and larger than it, 220 against 130 on the same centre, so it glows out
  // from behind. It stays hidden until switched on.
  auto& effect = panel::Picture(win, "effectGift", "fx_glow", {0, -105}, {220, 220});
  effect.object().SetActive(false);
  auto& gift = panel::Picture(win, "gift", "gift_box", {0, -105}, {130, 130});
  // The picture has to accept taps for the button on it to get any.
  gift.raycastTarget = true;
  gift.object().AddComponent<eng::Button>();
  panel::Button(win, "Play", "Play", ButtonStyle::Green, {0, -220}, {240, 88});
  return Build(UiTag::PlayMenu, f);
}

eng::Object& MenuWin(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuWin", "Level Complete!", {480, 560}, false);
  eng::Object& win = *f.window;
  Number(win, "level", "1", 56, {0, 175}, {200, 70}, eng::Color::Hex(0xE0583A));
  panel::StarRow(win, {0, 70}, 110, 120);
  // Comes after the star row, so the sparkles are drawn over the stars.
  eng::Object& effects = eng::ui::MakeRect(win, "starEffects", {360, 120});
  for (int i = 0; i < 3; ++i) {
    // Gives StarEffect1 at (-120, 70), StarEffect2 at (0, 83) and StarEffect3 at (120, 70): the
    // middle one is raised by 13.
    auto& glow = panel::Picture(effects, "StarEffect" + std::to_string(i + 1), "fx_sparkle", {(i - 1) * 120.f, 70 + (i == 1 ? 13.f : 0)}, {150, 150});
    glow.object().SetActive(false);
  }
  panel::Label(win, "ScoreLabel", "Score", 26, {0, -40}, {300, 36});
  Number(win, "score", "0", 48, {0, -90}, {320, 60});
  panel::Button(win, "Restart", "Restart", ButtonStyle::Blue, {-110, -205}, {190, 84});
  panel::Button(win, "Next", "Next", ButtonStyle::Green, {110, -205}, {190, 84});
  return Build(UiTag::MenuWin, f);
}

eng::Object& PreFailedBanner(eng::World& w) {
  Frame f = panel::BuildFrame(w, "PreFailedBanner", "Out of Moves", {460, 470});
  eng::Object& win = *f.window;
  // The offer's numbers are the goods settings' (the panel fills them in again when it opens).
  const GoodsSettings& goods = GoodsSettings::Get();
  // The phrase is already translated and filled in by TrFormat, so it goes through Number, which
  // shows a text as it stands; with 5 extra moves the 5 is put into the kExtraMoves phrase.
  Number(win, "Offer", TrFormat(kExtraMoves, {std::to_string(goods.ExtraFailedMoves)}), 52, {0, 110}, {380, 70},
         eng::Color::Hex(0x2E8FF5));
  panel::Picture(win, "Bear", "bear", {0, 10}, {130, 130});
  // Two buttons 190 wide at -105 and 105 leave a gap of 20 between them. The other panels with a
  // price and a video button use the same spacing.
  PriceButton(win, "BuyMoves", "PriceMoves", std::to_string(goods.FailedCost), {-105, -150});
  VideoButton(win, "FreeMoves", "Free", {105, -150});
  return Build(UiTag::PreFailedBanner, f);
}

eng::Object& MenuFailed(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuFailed", "Level Failed", {460, 440});
  eng::Object& win = *f.window;
  Number(win, "level", "1", 56, {0, 110}, {200, 70}, eng::Color::Hex(0xE0583A));
  panel::Picture(win, "Bear", "bear", {0, 0}, {150, 150});
  panel::Button(win, "Continue", "Continue", ButtonStyle::Green, {0, -140}, {240, 88});
  return Build(UiTag::MenuFailed, f);
}

eng::Object& MenuRetry(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuRetry", "Retry", {460, 400});
  eng::Object& win = *f.window;
  panel::Label(win, "Question", "Retry this level?", 30, {0, 80}, {380, 50});
  panel::Label(win, "Warning", "You will lose a life.", 22, {0, 30}, {380, 40}, eng::Color::Hex(0xC24A06), false);
  panel::Picture(win, "Heart", "heart", {0, -30}, {64, 64});
  panel::Button(win, "Quit", "Quit", ButtonStyle::Orange, {-105, -120}, {190, 84});
  panel::Button(win, "Retry", "Retry", ButtonStyle::Green, {105, -120}, {190, 84});
  return Build(UiTag::MenuRetry, f);
}

// ---- pause and settings ---------------------------------------------------------------------

// The row of the pause and settings panels: round buttons on the panel's root, which the panel
// fans out of its close button (so they start where the close button is).
constexpr float kRowButton = 92;
constexpr Vec2 kRowHome{205, 405};  // the close button's place when the panel opens from nowhere

// A round switch with an "off" slash (hidden) and its caption below, moving with it.
eng::Button& Switch(eng::Object& parent, std::string name, std::string offName, std::string_view icon, std::string caption) {
  auto& b = panel::RoundButton(parent, std::move(name), icon, kRowHome, kRowButton);
  // A child of the button, so it travels with the icon it crosses out. Each panel passes its own
  // name for it.
  auto& off = panel::Picture(b.object(), std::move(offName), "icon_off", {0, 4}, {62, 62});
  off.object().SetActive(false);
  // The caption covers -52 to -84 under the button's middle, just clear of the button's lower edge
  // at -46.
  auto& label = panel::Label(b.object(), "Label", std::move(caption), 22, {0, -68}, {130, 32}, panel::kButtonText);
  // The row lies outside the window, over whatever the game shows there; the dark outline keeps
  // the light caption readable.
  label.object().AddComponent<eng::Outline>().effectColor = eng::Color{0.1f, 0.05f, 0.02f, 0.9f};
  return b;
}

eng::Button& RowClose(eng::Object& root, std::string name) {
  return panel::RoundButton(root, std::move(name), "icon_close", kRowHome, kRowButton);
}

eng::Object& MenuPause(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuPause", "Pause", {440, 380}, false);
  eng::Object& win = *f.window;
  panel::Picture(win, "Bear", "bear", {0, 40}, {150, 150});
  panel::Label(win, "Hint", "Take a breath!", 26, {0, -60}, {380, 40});
  panel::Button(win, "Continue", "Continue", ButtonStyle::Green, {0, -130}, {240, 88});
  // Switches and map button hang on the root, not on the window, so they do not move or scale with
  // it. The names here differ in letter case from those in the settings panel, and a lookup has to
  // use each panel's own spelling.
  Switch(*f.root, "SoundOn", "soundOff", "icon_sound", "Sound");
  Switch(*f.root, "MusicON", "musicOff", "icon_music", "Music");
  auto& map = panel::RoundButton(*f.root, "Map", "icon_map", kRowHome, kRowButton);
  auto& mapLabel = panel::Label(map.object(), "Label", "Map", 22, {0, -68}, {130, 32}, panel::kButtonText);
  mapLabel.object().AddComponent<eng::Outline>().effectColor = eng::Color{0.1f, 0.05f, 0.02f, 0.9f};
  // The close button last: over the row, which starts under it.
  f.close = &RowClose(*f.root, "closeMenuPause");
  // f.close has to be set by now, since Build binds the closing handler to whatever button it
  // finds there.
  return Build(UiTag::MenuPause, f);
}

eng::Object& MenuSettings(eng::World& w) {
  // No window: the switches come out of the map's settings button over the dimmed map.
  Frame f;
  f.root = &w.CreateObject("MenuSettings");
  eng::RectOf(*f.root).Stretch();
  // This root does not come from BuildFrame, so the group that Finish needs for the fade is added
  // here.
  f.root->AddComponent<eng::CanvasGroup>();
  // No picture, just a dark tint at 45 percent. It is made before the switches and therefore lies
  // under them.
  auto& backdrop = eng::ui::MakeImage(*f.root, "Backdrop", nullptr, eng::Color{0.05f, 0.04f, 0.12f, 0.45f});
  eng::RectOf(backdrop.object()).Stretch();  // the map takes no taps while the switches show
  Switch(*f.root, "soundOn", "soundOff", "icon_sound", "Sound");
  Switch(*f.root, "musicOn", "musicOff", "icon_music", "Music");
  f.close = &RowClose(*f.root, "closeSetting");
  return Build(UiTag::Setting, f);
}

eng::Object& Tutorial(eng::World& w) {
  Frame f = panel::BuildFrame(w, "Tutorial", "Boosts", {480, 430}, false);
  eng::Object& win = *f.window;
  // The backdrop is the guide mask (a spotlight opens over the boost buttons) and the button:
  // a tap anywhere goes on.
  eng::Object& mask = *FindIn(*f.root, "Backdrop");
  // The lookup above must come first: after the renaming no object answers to "Backdrop" here. It
  // also counts on BuildFrame having made one, as the result is used without a check.
  mask.SetName("Click");
  // A material of its own for each panel built, so moving the spotlight changes no other picture.
  mask.GetComponent<eng::Image>()->material = std::make_shared<eng::Material>("UI/GuideMask");
  mask.AddComponent<eng::Button>();
  const struct { const char* name; const char* icon; const char* text; } rows[] = {
      {"Rainbow", "ball_rainbow", "Rainbow Bubbles can be matched with any colors"},
      {"Aim", "prize_aim", "The Super Guide gives you more precise aiming.Even off wall bounces"},
      {"Extra", "prize_extra", "Broader-vision can let you see one extra ball in box"}};
  for (int i = 0; i < 3; ++i) {
    // The rows lie at 105, 10 and -85. A step of 95 leaves 11 between text boxes 84 high.
    const float y = 105 - 95.f * float(i);
    panel::Picture(win, std::string(rows[i].name) + "Icon", rows[i].icon, {-165, y}, {76, 76});
    // Numbered from 1: "guide1" is the rainbow row, "guide3" the extra ball.
    auto& guide = panel::Label(win, std::string("guide") + std::to_string(i + 1), rows[i].text, 21, {45, y}, {330, 84});
    guide.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    guide.alignment = eng::TextAnchor::MiddleLeft;
  }
  panel::Label(win, "Hint", "Tap to continue", 20, {0, -180}, {300, 30}, eng::Color::Hex(0x8A6A4A), false);
  // A tap on the card goes through to the mask as well.
  for (eng::Graphic* g : win.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  // The loop above reaches only the graphics that exist when it runs. Anything added to the card
  // belongs before it, or it will hold back the tap.
  return Build(UiTag::Tutorial, f);
}

// ---- shops, wheel, notices ------------------------------------------------------------------

eng::Object& LuckPlate(eng::World& w) {
  Frame f = panel::BuildFrame(w, "LuckPlate", "Lucky Wheel", {500, 660});
  eng::Object& win = *f.window;
  // The wheel's upper rim is at 70 + 200 = 270, and the pointer, covering 222 to 302, overlaps it.
  // The pointer is the wheel's sibling, not its child, so it stays put when the wheel turns.
  panel::Picture(win, "plane", "luck_wheel", {0, 70}, {400, 400});
  panel::Picture(win, "pointer", "wheel_pointer", {0, 262}, {64, 80});
  panel::Label(win, "CountLabel", "Spins left today", 22, {-40, -180}, {260, 34});
  Number(win, "count", "5/5", 30, {120, -180}, {100, 40});
  VideoButton(win, "Spin", "Spin", {0, -250}, {240, 88});
  return Build(UiTag::LuckPlate, f);
}

// The prize picture keeps its native size at the notice's own scale (2, or 2.45 high for gems):
// the holder brings the library's 96- and 128-pixel pictures to about 100 to 130 canvas units.
constexpr float kNoticeIconHolderScale = 0.5f;

eng::Object& Notice(eng::World& w) {
  Frame f = panel::BuildFrame(w, "Notice", "Congratulations!", {440, 440});
  eng::Object& win = *f.window;
  auto& glow = panel::Picture(win, "glow", "fx_glow", {0, 62}, {250, 250});
  glow.color = eng::Color{1, 0.93f, 0.55f, 0.9f};
  eng::Object& holder = eng::ui::MakeRect(win, "iconHolder", {10, 10});
  eng::ui::Place(eng::RectOf(holder), {0.5f, 0.5f}, {0, 62}, {10, 10});
  // Splitting the scale in two leaves the icon's own scale free to be set by the notice. The gem
  // comes out at 96 x 2 x 0.5 = 96 wide and 96 x 2.45 x 0.5 = 117.6 high; a 128 pixel picture at
  // scale 2 gives 128.
  holder.transform().SetLocalScale({kNoticeIconHolderScale, kNoticeIconHolderScale, 1});
  auto& icon = panel::Picture(holder, "icon", "gem", {0, 0}, {96, 96});
  icon.preserveAspect = false;  // the notice's scale shapes the picture
  icon.transform().SetLocalScale({2, 2.45f, 2});
  panel::Label(win, "message", "You got Gems!", 30, {0, -52}, {390, 44});
  Number(win, "amount", "x10", 40, {0, -98}, {200, 50}, eng::Color::Hex(0xE0583A))
      .object().AddComponent<eng::Outline>().effectColor = eng::Color{1, 1, 1, 0.8f};
  panel::Button(win, "OK", "OK", ButtonStyle::Green, {0, -160}, {200, 84});
  return Build(UiTag::Notice, f);
}

eng::Object& NoticeLittle(eng::World& w) {
  Frame f = panel::BuildFrame(w, "NoticeLittle", "Notice", {440, 320});
  eng::Object& win = *f.window;
  auto& message = panel::Label(win, "message", "Not Enough Coin", 34, {0, 18}, {400, 130});
  // The message may be long once translated, so it wraps inside the 400 wide box instead of
  // running off the card.
  message.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  message.lineSpacing = 1.15f;
  panel::Button(win, "OK", "OK", ButtonStyle::Green, {0, -104}, {190, 80});
  // The Part's `title` text is the ribbon's.
  f.title->object().SetName("title");
  return Build(UiTag::NoticeLittle, f);
}

eng::Object& BoostShop(eng::World& w) {
  Frame f = panel::BuildFrame(w, "BoostShop", "Boosts", {460, 520});
  eng::Object& win = *f.window;
  panel::Picture(win, "icon", "ball_rainbow", {0, 140}, {110, 110});
  // This "title" names the boost and lies in the window; the heading on the ribbon is a separate
  // text.
  panel::Label(win, "title", "Rainbow Bubble", 32, {0, 55}, {380, 44}, eng::Color::Hex(0xA24DE0));
  auto& description = panel::Label(win, "description", "Rainbow Bubbles can be matched with any colors", 22,
                                   {0, -15}, {380, 80}, panel::kInkText, false);
  description.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  // The price text is a child of the button, so from the window its path is "Buy/price".
  PriceButton(win, "Buy", "price", "25", {-105, -170});
  VideoButton(win, "Free", "Free", {105, -170});
  return Build(UiTag::BoostShop, f);
}

eng::Object& MenuLifeShop(eng::World& w) {
  Frame f = panel::BuildFrame(w, "MenuLifeShop", "Lives", {460, 500});
  eng::Object& win = *f.window;
  auto& heart = panel::Picture(win, "Heart", "heart", {0, 120}, {130, 130});
  // "Lifes" and "PriceRefill" are goods labels: their names pick what they show.
  eng::Object& lives = Number(heart.object(), "Lifes", "0", 48, {0, 0}, {100, 60}, panel::kButtonText).object();
  lives.AddComponent<eng::Outline>().effectColor = eng::Color{0.5f, 0.05f, 0.1f, 0.9f};
  // Added after the text has its name and its Text component, as the name decides what the counter
  // shows.
  lives.AddComponent<Counter>();
  panel::Label(win, "TimerLabel", "Next life in", 24, {-60, 20}, {220, 36});
  Number(win, "timer", "", 30, {100, 20}, {120, 40});
  panel::Label(win, "Offer", "Get more lives", 26, {0, -40}, {380, 40}, eng::Color::Hex(0x2E8FF5));
  auto& refill = PriceButton(win, "Refill", "PriceRefill", "12", {-105, -150});
  // The name looked up must be the price name passed on the line before; a mismatch would give
  // null, which is used without a check.
  refill.transform().Find("PriceRefill")->object().AddComponent<Counter>();
  VideoButton(win, "FreeAdLife", "Free", {105, -150});
  return Build(UiTag::MenuLifeShop, f);
}

using PanelBuilder = eng::Object& (*)(eng::World&);

// There is no default case, so compilers that check enum switches can point out a new tag that has
// no builder. Null is the answer only for a value outside the cases.
PanelBuilder BuilderFor(UiTag tag) {
  switch (tag) {
    case UiTag::PlayMenu: return MenuPlay;
    case UiTag::LuckPlate: return LuckPlate;
    case UiTag::Setting: return MenuSettings;
    case UiTag::Notice: return Notice;
    case UiTag::NoticeLittle: return NoticeLittle;
    case UiTag::BoostShop: return BoostShop;
    case UiTag::MenuLifeShop: return MenuLifeShop;
    case UiTag::MenuWin: return MenuWin;
    case UiTag::Tutorial: return Tutorial;
    case UiTag::PreFailedBanner: return PreFailedBanner;
    case UiTag::MenuFailed: return MenuFailed;
    case UiTag::MenuPause: return MenuPause;
    case UiTag::MenuRetry: return MenuRetry;
  }
  return nullptr;
}

}  // namespace

eng::Object& PanelCanvas(eng::World& w, std::string name, int order) {
  eng::Object& o = w.CreateObject(std::move(name));
  o.SetLayer(eng::layers::kUI);
  // Called for its effect, not its result: it gives the new object a rect transform before the
  // canvas is added.
  eng::RectOf(o);
  auto& c = o.AddComponent<eng::Canvas>();
  c.referenceResolution = panel::kCanvasReference;
  c.screenMatchMode = eng::ScreenMatchMode::Expand;  // the whole panel on every screen shape
  c.sortingOrder = order;
  // Comes last, when the reference size and the match mode it fits by are set.
  c.FitToScreen();
  return o;
}

// A tag without a row in UiConfig gives an empty string, so callers should treat that as "no
// template".
std::string PanelTemplatePath(UiTag tag) {
  auto row = UiConfig::RowOf(tag);
  return row ? row->TemplatePath : std::string();
}

void SetPanelComponent(UiTag tag, std::function<void(eng::Object& root)> install) {
  // A second call for the same tag replaces the first. Panels already built keep the component
  // they have.
  Installers()[tag] = std::move(install);
}

eng::Object* FindIn(eng::Object& root, std::string_view path) {
  // Takes a child path such as "Buy/price"; the caller has to expect null when nothing is there.
  eng::Transform* t = root.transform().Find(path);
  return t ? &t->object() : nullptr;
}

void RegisterPanelTemplates() {
  // The flag lasts for the whole run, so later calls return at once, for another world as well.
  static bool done = false;
  if (done) return;
  done = true;
  const std::string canvases(UiManager::CanvasPathBase);
  // The written return type is needed: without it the lambda would return the object by value
  // instead of a reference to the one in the world.
  eng::Templates::Register(canvases + std::string(UiConfig::ScreenSpaceCanvas), [](eng::World& w) -> eng::Object& {
    return PanelCanvas(w, std::string(UiConfig::ScreenSpaceCanvas), kMenuCanvasOrder);
  });
  eng::Templates::Register(canvases + std::string(UiConfig::WorldSpaceCanvas), [](eng::World& w) -> eng::Object& {
    return PanelCanvas(w, std::string(UiConfig::WorldSpaceCanvas), kWorldCanvasOrder);
  });
  for (UiTag tag : kAllPanelTags) {
    // Each tag in kAllPanelTags needs both a case in BuilderFor and a row in UiConfig, since the
    // pointer is called without a check once the panel is asked for.
    PanelBuilder b = BuilderFor(tag);
    // The pointer is captured by value because `b` ends with each turn of the loop, while the
    // template is called much later.
    eng::Templates::Register(PanelTemplatePath(tag), [b](eng::World& w) -> eng::Object& { return b(w); });
  }
}

}  // namespace cub

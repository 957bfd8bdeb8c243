/*
 * Builds what a level shows when it ends, plus the tutorial card, and wires the end panels'
 * buttons. One scene part creates a win banner and a card, both inactive, and stores references to
 * them in the level's RegisterListInGame component, through which the flow reaches them. The
 * card's texts and picture names come from a JSON asset read while the scene is built. The four
 * installers each add one component to a panel's root, look up its widgets by path and bind its
 * buttons. Registration only stores these functions, so it has to happen before the scene or a
 * panel is built.
 */
#include "content/level_end_scene.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/panel_binding.h"
#include "content/scene_objects.h"
#include "content/scene_text.h"
#include "content/templates_panels.h"
#include "flow/game/register_list_in_game.h"
#include "flow/game/tutorial_card.h"
#include "flow/game/win_banner_animation.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/storage/assets.h"
#include "ui/level_end/ui_failed_banner.h"
#include "ui/level_end/ui_menu_failed.h"
#include "ui/level_end/ui_menu_retry.h"
#include "ui/level_end/ui_win_menu.h"

namespace cub {
namespace {

constexpr const char* kWinText = "You Win!";
constexpr eng::Color kBannerText = eng::Color::Hex(0xFFF8E7);
constexpr eng::Color kCardInk = eng::Color::Hex(0x5A2D0C);
// Size limit handed to the asset loader for the card list: 64 * 1024 = 65536 bytes.
constexpr std::size_t kMaxCardsBytes = 64 * 1024;

// ---- the scene part ---------------------------------------------------------------------------

eng::Text& Outlined(eng::Object& o, std::string key, int size, eng::Vec2 box, eng::Color colour, float outline) {
  auto& t = BoldTextOn(o, std::move(key), size, box, eng::TextAnchor::MiddleCenter);
  t.color = colour;
  auto& line = o.AddComponent<eng::Outline>();
  line.effectColor = eng::Color{0.35f, 0.12f, 0.02f, 0.95f};
  line.effectDistance = {outline, -outline};
  return t;
}

// The win banner: a ribbon sliding across, "You Win!" and a gold star that swells with sparkles.
eng::Object& BuildWinBanner(eng::World& w, eng::Object& canvas) {
  eng::Object& banner = SceneChild(w, "WinBanner", &canvas);
  eng::RectOf(banner).Stretch();
  eng::Object& bg = SceneChild(w, "bg", &banner, {0, 40, 0});
  ImageOn(bg, ScenePicture(w, "ribbon"), {660, 170});
  eng::Object& icon = SceneChild(w, "icon", &banner, {0, 190, 0});
  std::vector<eng::Ref<eng::Object>> effects;
  for (int i = 0; i < 3; ++i) {
    // The loop centres the three on the icon with the middle one raised: i = 0, 1, 2 gives (-95,
    // 20), (0, 70) and (95, 20), named sparkle1 to sparkle3.
    eng::Object& fx = SceneChild(w, "sparkle" + std::to_string(i + 1), &icon, {(i - 1) * 95.f, i == 1 ? 70.f : 20.f, 0});
    ImageOn(fx, ScenePicture(w, "fx_sparkle"), {110, 110});
    effects.push_back(fx.ref());
  }
  eng::Object& glow = SceneChild(w, "glow", &icon);
  ImageOn(glow, ScenePicture(w, "fx_glow"), {260, 260});
  eng::Object& star = SceneChild(w, "star", &icon);
  ImageOn(star, ScenePicture(w, "star"), {170, 170});
  eng::Object& text = SceneChild(w, "text", &banner, {0, 54, 0});
  Outlined(text, kWinText, 70, {620, 110}, kBannerText, 3);
  auto& anim = banner.AddComponent<WinBannerAnimation>();
  anim.winText = text.ref();
  anim.bgImage = bg.ref();
  anim.icon = icon.ref();
  // The vector is moved into the animation, so the local one must not be read after this.
  anim.startEffect = std::move(effects);
  banner.SetActive(false);
  return banner;
}

// The tutorial card: a small framed card low over the field, a picture and its line of text.
// Nothing on it takes a tap, so shots aimed under it go through.
TutorialCard& BuildTutorialCard(eng::World& w, eng::Object& column) {
  eng::Object& card = SceneChild(w, "TutorialCard", &column, {0, -150, 0});
  ImageOn(card, ScenePicture(w, "panel"), {470, 150}).type = eng::ImageType::Sliced;
  eng::Object& pic = SceneChild(w, "picture", &card, {-165, 0, 0});
  auto& image = ImageOn(pic, ScenePicture(w, "ball_cub_blue"), {96, 96});
  // With centred pivots the 290-wide label spans x -100 to 190 and the 96-wide picture -213 to
  // -117, which leaves a gap of 17 inside the 470-wide card. Change one width or offset and the
  // others need checking.
  eng::Object& text = SceneChild(w, "label", &card, {45, 0, 0});
  auto& label = BoldTextOn(text, "", 22, {290, 120}, eng::TextAnchor::MiddleLeft);
  label.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  label.color = kCardInk;
  auto& c = card.AddComponent<TutorialCard>();
  c.label = label.ref<eng::Text>();
  c.picture = image.ref<eng::Image>();
  // Runs after the panel, picture and label exist, because it only reaches graphics already under
  // the card; one added later would need its own raycastTarget cleared.
  for (eng::Graphic* g : card.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  card.SetActive(false);
  return c;
}

// The card entries: {"cards": [{"label": "...", "picture": "..."}, ...]}.
void LoadTutorialCards(TutorialCard& card) {
  const auto text = eng::Assets::LoadText(kTutorialCardsAsset, kMaxCardsBytes, "the levels show no tutorial card");
  if (!text) return;
  // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so a
  // syntax error ends in the same log message below as a wrong layout.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  // The order of the tests matters: a const json object may not be indexed with a key it lacks, so
  // contains() has to come before doc["cards"].
  if (!doc.is_object() || !doc.contains("cards") || !doc["cards"].is_array()) {
    eng::Log::Error("{}: expected {{\"cards\": [...]}}; the levels show no tutorial card", kTutorialCardsAsset);
    return;
  }
  for (const auto& entry : doc["cards"]) {
    const bool good = entry.is_object() && entry.contains("label") && entry["label"].is_string() &&
                      entry.contains("picture") && entry["picture"].is_string();
    // Both lists grow by one per entry, so the size of labels is the zero-based index of the entry
    // being read.
    if (!good) eng::Log::Error("{}: card {} needs a text \"label\" and \"picture\"", kTutorialCardsAsset, card.labels.size());
    // A bad entry still adds an empty label and picture, which keeps later cards at their own
    // index. With three entries and the second one bad, the log names card 1 and the third stays
    // at index 2.
    card.labels.push_back(good ? entry["label"].get<std::string>() : std::string());
    card.pictures.push_back(good ? entry["picture"].get<std::string>() : std::string());
  }
}

void AddLevelEndPart(eng::World& w, const GameSceneRefs& r) {
  // The component must already be in the world when this part runs; otherwise neither the banner
  // nor the card is built and nothing is logged.
  auto* flow = w.FindObjectOfType<RegisterListInGame>();
  if (!flow || !r.canvasTop || !r.column) return;
  flow->winBanner = BuildWinBanner(w, *r.canvasTop).ref();
  TutorialCard& card = BuildTutorialCard(w, *r.column);
  LoadTutorialCards(card);
  flow->tutorialCard = card.ref<TutorialCard>();
}

// ---- the panels' components ---------------------------------------------------------------------

void InstallWinMenu(eng::Object& root) {
  auto& win = root.AddComponent<UiWinMenu>();
  win.level = WidgetAt<eng::Text>(root, "Window/level");
  win.score = WidgetAt<eng::Text>(root, "Window/score");
  for (std::size_t i = 0; i < 3; ++i) {
    // Star objects are numbered from 1 and the arrays from 0, so stars[0] is the "Lit" child of
    // Star1.
    win.stars[i] = ObjectAt(root, "Window/stars/Star" + std::to_string(i + 1) + "/Lit");
    win.starEffects[i] = ObjectAt(root, "Window/starEffects/StarEffect" + std::to_string(i + 1));
  }
  // "Next" arms the next level's start panel first, then leaves (handlers run in this order).
  Bind(root, "Window/Next", win, &UiWinMenu::RegisterSceneLoad);
  Bind(root, "Window/Next", win, &UiWinMenu::ReturnMap);
  Bind(root, "Window/Restart", win, &UiWinMenu::Restart);
}

// The paths here must match the object names in the panel's template, so renaming a widget there
// means changing it here too.
void InstallFailedBanner(eng::Object& root) {
  auto& offer = root.AddComponent<UiFailedBanner>();
  offer.price = WidgetAt<eng::Text>(root, "Window/BuyMoves/PriceMoves");
  offer.offer = WidgetAt<eng::Text>(root, "Window/Offer");
  Bind(root, "Window/BuyMoves", offer, &UiFailedBanner::BuyMoves);
  Bind(root, "Window/FreeMoves", offer, &UiFailedBanner::FreeMoves);
}

void InstallMenuFailed(eng::Object& root) {
  auto& failed = root.AddComponent<UiMenuFailed>();
  failed.level = WidgetAt<eng::Text>(root, "Window/level");
  Bind(root, "Window/Continue", failed, &UiMenuFailed::UiClose);
}

void InstallMenuRetry(eng::Object& root) {
  auto& retry = root.AddComponent<UiMenuRetry>();
  Bind(root, "Window/Retry", retry, &UiMenuRetry::RetryThisGame);
  Bind(root, "Window/Quit", retry, &UiMenuRetry::QuitThisGame);
}

}  // namespace

void RegisterLevelEndContent() {
  AddGameScenePart("levelEnd", AddLevelEndPart);
  SetPanelComponent(UiTag::MenuWin, InstallWinMenu);
  SetPanelComponent(UiTag::PreFailedBanner, InstallFailedBanner);
  SetPanelComponent(UiTag::MenuFailed, InstallMenuFailed);
  SetPanelComponent(UiTag::MenuRetry, InstallMenuRetry);
}

}  // namespace cub

/*
 * Draws the full-screen ad and freezes the game under it. The canvas is built once, hidden, when
 * the component wakes. After that every update asks the host SDK for the ad on show: when one
 * appears the game is held and the canvas shown, while it lasts the card is redrawn from the SDK's
 * state, and when it is gone the canvas is hidden and the game released. The close button only
 * informs the SDK, so the SDK's state alone decides when the screen goes away.
 */
#include "ads/ad_screen.h"

#include <cmath>
#include <string>

#include "ads/ad_screen_art.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/host/host_sdks.h"
#include "platform/host/full_screen_ad.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "ui/lang.h"

namespace cub {
namespace {

constexpr eng::Vec2 kReference{540, 960};
constexpr int kAboveEverything = 30000;  // over every panel, the scene mask included
constexpr eng::Vec2 kCardSize{460, 660};
constexpr float kBarWidth = 360;
constexpr float kBarHeight = 24;

// Texts the card shows (keys of the language tables).
constexpr const char* kVideoTitle = "Video Ad";
constexpr const char* kInterstitialTitle = "Advertisement";
constexpr const char* kRewardIn = "Reward in {0} s";
constexpr const char* kRewardEarned = "Reward earned!";
constexpr const char* kCloseIn = "You can close the ad in {0} s";
constexpr const char* kTapToClose = "Tap × to close";
constexpr const char* kSponsored = "Sponsored";

// Gives null when the library or the picture is absent, and Build copes with that, so the ad still
// works without its art.
eng::PictureRef Find(eng::World& w, const char* name) {
  eng::PictureLibrary* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

// Slicing needs a picture, so without one the image keeps its default type. Touches are not caught
// here but left to the backdrop.
eng::Image& Sliced(eng::Object& parent, std::string name, eng::PictureRef pic, eng::Color colour) {
  auto& img = eng::ui::MakeImage(parent, std::move(name), pic, colour);
  if (pic) img.type = eng::ImageType::Sliced;
  img.raycastTarget = false;
  return img;
}

// The position is an offset from the parent's centre, not from a corner.
eng::Text& Label(eng::Object& parent, std::string name, int size, eng::Vec2 at, eng::Vec2 box, eng::Color colour) {
  auto& t = eng::ui::MakeText(parent, std::move(name), "", size, colour, box);
  eng::ui::Place(t, {0.5f, 0.5f}, at, box);
  t.alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

// A colour wandering around the wheel, so the card visibly plays.
eng::Color Hue(float h, float saturation, float value) {
  // The hue is counted in whole turns and wrapped into 0 to 1, so 1.25 becomes 0.25 and -0.25
  // becomes 0.75.
  h = h - std::floor(h);
  const float k[3] = {5, 3, 1};
  float rgb[3];
  for (int i = 0; i < 3; ++i) {
    // Each channel runs the same curve from its own starting point. At hue 0 with full saturation
    // and value, x is 5, 3 and 1, which gives 1, 0 and 0: pure red.
    const float x = std::fmod(k[i] + h * 6, 6.f);
    rgb[i] = value - value * saturation * std::max(0.f, std::min({x, 4 - x, 1.f}));
  }
  return {rgb[0], rgb[1], rgb[2], 1};
}

}  // namespace

void AdScreen::AwakeValidly() { Build(); }

void AdScreen::Build() {
  eng::World& w = world();
  // Must come before the Find calls below, which look the ad's pictures up by name.
  ad_art::Register(w);
  auto& canvas = eng::ui::MakeCanvas(w, "AdScreenCanvas", kReference);
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;  // the whole card on every screen shape
  canvas.sortingOrder = kAboveEverything;
  canvas.FitToScreen();
  // Keeps the canvas through scene changes, since the pointers stored here are used for as long as
  // the component lives.
  w.DontDestroyOnLoad(canvas.object());
  root_ = &canvas.object();

  // The backdrop fills the screen and takes every touch.
  auto& shade = eng::ui::MakeImage(*root_, "AdShade", {}, eng::Color{0.04f, 0.05f, 0.09f, 1});
  eng::RectOf(shade.object()).Stretch();

  card_ = &Sliced(*root_, "AdCard", Find(w, ad_art::kCard), eng::Color::Hex(0x3A7BD5));
  eng::ui::Place(*card_, {0.5f, 0.5f}, {0, 20}, kCardSize);
  eng::Object& card = card_->object();

  auto& sponsored = Label(card, "AdSponsored", 20, {-150, kCardSize.y / 2 - 34}, {140, 30}, eng::Color{1, 1, 1, 0.85f});
  sponsored.text = Tr(kSponsored);

  auto& rays = eng::ui::MakeImage(card, "AdRays", Find(w, ad_art::kRays), eng::Color{1, 1, 1, 0.9f});
  eng::ui::Place(rays, {0.5f, 0.5f}, {0, 90}, {420, 420});
  rays.raycastTarget = false;
  rays_ = &rays.object();
  // Hidden when its picture is missing, so that no image without a picture is shown.
  if (!rays.sprite) rays_->SetActive(false);

  auto& figure = eng::ui::MakeImage(card, "AdFigure", Find(w, "bear"));
  eng::ui::Place(figure, {0.5f, 0.5f}, {0, 90}, {220, 220});
  figure.preserveAspect = true;
  figure.raycastTarget = false;
  figure_ = &figure.object();
  if (!figure.sprite) figure_->SetActive(false);

  title_ = &Label(card, "AdTitle", 44, {0, -90}, {420, 70}, eng::Color::White());
  title_->fontStyle = eng::FontStyle::Bold;

  auto& track = Sliced(card, "AdProgress", Find(w, ad_art::kPill), eng::Color{0, 0, 0, 0.28f});
  eng::ui::Place(track, {0.5f, 0.5f}, {0, -175}, {kBarWidth, kBarHeight});
  progress_ = &track.object();
  progressFill_ = &Sliced(*progress_, "AdProgressFill", Find(w, ad_art::kPill), eng::Color{1, 1, 1, 0.95f});
  // Starts as wide as it is high, the same width Draw gives it at zero progress.
  eng::ui::Place(*progressFill_, {0, 0.5f}, {0, 0}, {kBarHeight, kBarHeight});

  countdown_ = &Label(card, "AdCountdown", 28, {0, -240}, {430, 80}, eng::Color::White());

  // Where a phone ad puts its close cross: the top right corner of the screen.
  auto& close = eng::ui::MakeButton(*root_, std::string(kCloseName), Find(w, ad_art::kDisc), "×", 52);
  eng::ui::Place(close, {1, 1}, {-60, -60}, {76, 76});
  if (auto* img = close.object().GetComponent<eng::Image>()) img->color = eng::Color{1, 1, 1, 0.92f};
  if (auto* label = close.object().GetComponentInChildren<eng::Text>()) label->color = eng::Color::Hex(0x222A38);
  // The tap changes nothing here: the card goes when Update no longer finds an ad on show.
  close.onClick.Subscribe([] { eng::HostSdks::TapCloseAd(); });
  close_ = &close.object();
  root_->SetActive(false);
}

// Hold is called only when the state changes. A second Hold(true) would save the time scale 0 as
// the one to restore, and the game would stay frozen after the ad.
void AdScreen::Update() {
  const auto screen = eng::HostSdks::AdOnScreen();
  if (!screen) {
    if (holding_) Hold(false);
    if (root_ && root_->activeSelf()) root_->SetActive(false);
    return;
  }
  if (!holding_) Hold(true);
  if (root_ && !root_->activeSelf()) root_->SetActive(true);
  Draw(*screen);
}

void AdScreen::OnDestroy() {
  // Destroyed in the middle of an ad, the component must still release the game, or time and sound
  // would stay stopped.
  if (holding_) Hold(false);
}

// Saves the time scale instead of assuming 1: a game running at 0.5 goes to 0 under the ad and
// back to 0.5 after it.
void AdScreen::Hold(bool on) {
  eng::World& w = world();
  holding_ = on;
  if (on) {
    heldTimeScale_ = w.time().timeScale;
    w.time().timeScale = 0;
  } else {
    w.time().timeScale = heldTimeScale_;
  }
  // The game's sound stops under the ad, as the app behind an ad activity is muted on a phone.
  if (auto* audio = w.Service<eng::AudioSystem>()) audio->backend().SetPaused(on);
  w.SendApplicationPause(on);
}

void AdScreen::Draw(const eng::AdScreenState& s) {
  const float t = static_cast<float>(s.elapsed);
  const float base = s.rewarded ? 0.58f : 0.05f;  // blue for videos, orange for interstitials
  // The hue swings by 0.04 to either side of its base, so a video stays between 0.54 and 0.62.
  card_->color = Hue(base + 0.04f * std::sin(t * 0.9f), 0.62f, 0.92f);
  rays_->transform().SetLocalRotation(-t * 25.f);
  const float bob = std::sin(t * 4.f);
  // The 90 is the height Build placed the figure at, and the bob moves it up to 14 units above and
  // below that.
  eng::RectOf(*figure_).SetAnchoredPosition({0, 90 + 14 * bob});
  const float squash = 1 + 0.04f * bob;
  // Width and height change in opposite directions: stretched to 1.04 in height, the figure is
  // 0.96 wide.
  figure_->transform().SetLocalScale({2 - squash, squash, 1});

  title_->text = Tr(s.rewarded ? kVideoTitle : kInterstitialTitle);
  // The state holds the time left and the time played, so their sum is the full length.
  const double total = s.countdown + s.elapsed;
  // A length of zero counts as done, which avoids dividing by zero.
  const float done = total > 0 ? static_cast<float>(std::min(1.0, s.elapsed / total)) : 1.f;
  // With 5 seconds played and 25 left, a sixth is done and the bar is 24 + 336 / 6 = 80 wide. Once
  // the close button shows, the bar is full whatever the clock says.
  eng::RectOf(progressFill_->object()).SetSize({kBarHeight + (kBarWidth - kBarHeight) * (s.closeVisible ? 1.f : done), kBarHeight});
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
  const std::string left = std::to_string(static_cast<int>(std::ceil(s.countdown)));
  if (s.rewarded) countdown_->text = s.closeVisible ? Tr(kRewardEarned) + "\n" + Tr(kTapToClose) : TrFormat(kRewardIn, {left});
  else countdown_->text = s.closeVisible ? Tr(kTapToClose) : TrFormat(kCloseIn, {left});
  if (close_->activeSelf() != s.closeVisible) close_->SetActive(s.closeVisible);
}

}  // namespace cub

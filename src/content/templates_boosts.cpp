/*
 * Builds the boost buttons and the lamps of the game scene in code, along with the rainbow
 * bubble's effect. BuildBoostPart makes one world-space canvas, then a button for each entry of
 * kBar and a lamp for each entry of LampList. Layout constants for positions are in world units
 * and are divided by kCanvasScale for anything under the canvas; the lamps' lightning stands
 * outside it and uses them as they are. Lamps first stand in list order, and PackLamps closes the
 * gaps once creatorBall::CreateOver fires. Callbacks hold refs and test them before use, so a
 * destroyed object is skipped.
 */
#include "content/templates_boosts.h"

#include <memory>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/scene_objects.h"
#include "content/scene_text.h"
#include "economy/init_script.h"
#include "economy/reward_lib.h"
#include "field/creator_ball.h"
#include "field/item_enums.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/animation_clip.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/clip_player.h"
#include "platform/render/image.h"
#include "platform/render/particle_burst.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "play/boosts/boost.h"
#include "play/boosts/lamp.h"
#include "play/boosts/lamp_list.h"
#include "play/boosts/light_container_lamp.h"
#include "ui/game_main/ui_game_main.h"

namespace cub {
namespace {

// ---- layout, world units (the canvas has 100 canvas units per world unit) --------------------
constexpr float kCanvasScale = 0.01f;
constexpr float kBarY = -1.55f;  // the boost buttons' middles: above the freed cubs' landing area (y -3.6..-2.7 plus a cub's height)
constexpr float kBoostSize = 80;                       // canvas units
constexpr float kIconSize = 56;
constexpr float kBadgeSize = 36;
// Offsets run from the button's middle with y upwards: the badge sits low on the right, the check
// high on the right. The badge reaches 28 + 18 = 46 units, 6 past the button's half width of 40.
constexpr eng::Vec2 kBadgeOffset{28, -26};
constexpr float kCheckSize = 34;
constexpr eng::Vec2 kCheckOffset{28, 28};
constexpr float kLampY = -3.2f;
constexpr float kLampLeft = -3.4f;                     // the first lamp's middle
// 68 canvas units from middle to middle; with lamps 60 wide that leaves a gap of 8. A wider lamp
// needs a wider step.
constexpr float kLampSpacing = 0.68f;
constexpr eng::Vec2 kLampSize{60, 80};                 // the lamp picture (96 x 128) scaled
constexpr float kLampGlowSize = 140;
constexpr float kLampPowerIcon = 30;
constexpr float kBoltLength = 2.56f;                   // "fx_lightning" is 256 px at 100 per unit

// The bar's buttons, left to right: the boost, its middle (world units) and its icon.
struct BarButton {
  BoostType type;
  float x;
  const char* icon;
};
// The middles are 0.95 world units apart, which is 95 canvas units, so buttons 80 wide keep 15
// between them.
constexpr BarButton kBar[] = {
    {BoostType::ColorBallBoost, 1.35f, "ball_rainbow"},
    {BoostType::AimBoost, 2.3f, "prize_aim"},
    {BoostType::ExtraSwitchBallsBoost, 3.25f, "prize_extra"},
};

// NONE and values outside the enum end at the rainbow picture. With no default label, compilers
// can warn when a new power-up has no case here.
const char* PowerPicture(Powerups p) {
  switch (p) {
    case Powerups::FIRE: return "ball_fire";
    case Powerups::GROW: return "ball_grow";
    case Powerups::WATER: return "ball_water";
    case Powerups::TRIPLE: return "ball_triple";
    case Powerups::NONE: break;
  }
  return "ball_rainbow";
}

// The lamps' glass and glow take the colour of their bubbles.
eng::Color BubbleTint(ItemColor c) {
  switch (c) {
    case ItemColor::BLUE: return eng::Color::Hex(0x4AA8FF);
    case ItemColor::GREEN: return eng::Color::Hex(0x5BE05A);
    case ItemColor::RED: return eng::Color::Hex(0xFF5048);
    case ItemColor::VIOLET: return eng::Color::Hex(0xB36CFF);
    case ItemColor::YELLOW: return eng::Color::Hex(0xFFD83A);
    case ItemColor::ORANGE: return eng::Color::Hex(0xFF9A2E);
    default: break;
  }
  return eng::Color::White();
}

eng::Object& Widget(eng::World& w, std::string name, eng::Object* parent, eng::Vec2 at) {
  eng::Object& o = SceneChild(w, std::move(name), parent);
  eng::RectOf(o).SetAnchoredPosition(at);
  return o;
}

// Each pair is a time in seconds and a value; callers list them by rising time and end on the
// clip's length.
eng::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> points) {
  std::vector<eng::Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
  return eng::AnimationCurve(std::move(keys));
}

// A looping clip played from the start.
void Loop(eng::Object& o, std::string name, float length, std::vector<eng::ClipTrack> tracks) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrap = eng::WrapMode::Loop;
  clip->tracks = std::move(tracks);
  auto& player = o.AddComponent<eng::ClipPlayer>();
  player.AddClip(clip);
  // The name was copied into the clip above and is moved only here, its last use, so the player's
  // default and the clip's own name match.
  player.defaultClip = std::move(name);
  player.playAutomatically = true;
}

// ---- the rainbow bubble's effect -------------------------------------------------------------

// Drawn over the launcher bubble (whose own picture hides): the rainbow bubble turning slowly,
// with sparkles drifting off it.
eng::Object& BuildRainbowEffect(eng::World& w) {
  eng::Object& root = w.CreateObject("Rainbow");
  eng::Object& ball = SceneChild(w, "RainbowBall", &root);
  auto& sr = ball.AddComponent<eng::SpriteRenderer>(ScenePicture(w, "ball_rainbow"));
  sr.SetSortingLayer("Ball");
  sr.sortingOrder = 60;
  // The last key is a full turn away from the first, so the jump back to 0 after 6 seconds can't
  // be seen.
  Loop(ball, "turn", 6, {{"", eng::ClipProperty::Rotation, Keys({{0, 0}, {6, -360}})}});
  // The sparkles belong to the root rather than the ball, so the ball's rotation doesn't swing
  // them round.
  auto& sparks = root.AddComponent<eng::ParticleBurst>();
  sparks.picture = ScenePicture(w, "fx_sparkle");
  sparks.SetSortingLayer("Ball");
  sparks.sortingOrder = 61;
  sparks.main.loop = true;
  // No opening burst, only the steady rate: 7 a second living 0.7 s on average keeps about 5
  // sparkles in view.
  sparks.main.burstCount = 0;
  sparks.main.ratePerSecond = 7;
  sparks.main.lifetime = {0.5f, 0.9f};
  sparks.main.speed = {0.3f, 0.7f};
  sparks.main.startSize = {0.12f, 0.22f};
  sparks.main.radius = 0.25f;
  sparks.main.endColor = eng::Color{1, 1, 1, 0};
  return root;
}

// ---- the boost bar ---------------------------------------------------------------------------

void BuildBoostButton(eng::World& w, eng::Object& canvas, const BarButton& spec) {
  // From world to canvas units: the first button's 1.35, -1.55 becomes 135, -155.
  eng::Object& o = Widget(w, ToString(spec.type), &canvas, {spec.x / kCanvasScale, kBarY / kCanvasScale});
  ImageOn(o, ScenePicture(w, "button_round"), {kBoostSize, kBoostSize}).raycastTarget = true;
  auto& button = o.AddComponent<eng::Button>();
  eng::Object& icon = Widget(w, "Icon", &o, {0, 3});
  ImageOn(icon, ScenePicture(w, spec.icon), {kIconSize, kIconSize});

  eng::Object& badge = Widget(w, "Badge", &o, kBadgeOffset);
  ImageOn(badge, ScenePicture(w, "badge_count"), {kBadgeSize, kBadgeSize});
  eng::Object& count = Widget(w, "Count", &badge, {0, 1});
  auto& text = BoldTextOn(count, "0", 20, {kBadgeSize, kBadgeSize}, eng::TextAnchor::MiddleCenter);
  text.color = eng::Color::White();

  eng::Object& check = Widget(w, "Check", &o, kCheckOffset);
  ImageOn(check, ScenePicture(w, "icon_check"), {kCheckSize, kCheckSize});
  // Starts hidden; the Boost component below receives a ref to it.
  check.SetActive(false);

  auto& boost = o.AddComponent<Boost>();
  boost.boostType = spec.type;
  boost.check = check.ref();
  boost.count = text.ref<eng::Text>();
  // The click handler captures a ref instead of a pointer and resolves it at each click, so it
  // does nothing once the boost is gone.
  auto self = boost.ref<Boost>();
  button.onClick.Subscribe([self] {
    if (auto* b = self.get()) b->OnClickBoost();
  });
}

// ---- the lamps -------------------------------------------------------------------------------

eng::Object& BuildLightning(eng::World& w, eng::Vec3 at, ItemColor colour) {
  // Has no parent, so `at` is a world position and the canvas scale of 0.01 doesn't shrink the
  // bolt. PackLamps therefore has to move it separately from its lamp.
  eng::Object& fx = SceneChild(w, "Lightning", nullptr, at);
  eng::Object& bolt = SceneChild(w, "Bolt", &fx);
  auto& sr = bolt.AddComponent<eng::SpriteRenderer>(ScenePicture(w, "fx_lightning"));
  sr.SetSortingLayer("Effects");
  sr.sortingOrder = 20;
  // Halfway to white keeps a hint of the lamp's colour: red (255, 80, 72) becomes about (255, 168,
  // 164).
  sr.color = eng::Color::Lerp(BubbleTint(colour), eng::Color::White(), 0.5f);
  auto& sparks = fx.AddComponent<eng::ParticleBurst>();
  sparks.picture = ScenePicture(w, "fx_sparkle");
  sparks.SetSortingLayer("Effects");
  sparks.sortingOrder = 21;
  sparks.main.burstCount = 18;
  sparks.main.duration = 0.5f;
  sparks.main.lifetime = {0.35f, 0.7f};
  sparks.main.speed = {0.8f, 2.4f};
  sparks.main.startSize = {0.15f, 0.3f};
  sparks.main.startColor = eng::Color::Lerp(BubbleTint(colour), eng::Color::White(), 0.4f);
  sparks.main.endColor = eng::Color{1, 1, 1, 0};
  auto& container = fx.AddComponent<LightContainerLamp>();
  container.ps = sparks.ref<eng::ParticleBurst>();
  container.bolt = bolt.ref();
  container.boltLength = kBoltLength;
  // Switched off only after the container has its refs and the bolt's unscaled length, so the
  // effect waits fully wired.
  fx.SetActive(false);
  return fx;
}

// Builds one lamp with its glow, glass, gauge and power-up picture as children, then wires them to
// the Lamp component on the root. `x` is in world units, because the lightning needs it in that
// form too.
Lamp& BuildLamp(eng::World& w, eng::Object& canvas, const LampSpec& spec, float x) {
  const eng::Color tint = BubbleTint(spec.color);
  eng::Object& o = Widget(w, "Lamp_" + ToString(spec.powerup), &canvas, {x / kCanvasScale, kLampY / kCanvasScale});
  eng::RectOf(o).SetSizeDelta(kLampSize);
  eng::Object& glow = Widget(w, "Light", &o, {0, 4});
  ImageOn(glow, ScenePicture(w, "fx_glow"), {kLampGlowSize, kLampGlowSize}).color = tint;
  // First and last scale are equal, so the loop has no jump; the glow swings between 119 and 147
  // canvas units across.
  Loop(glow, "pulse", 1.2f, {{"", eng::ClipProperty::Scale, Keys({{0, 0.85f}, {0.6f, 1.05f}, {1.2f, 0.85f}})}});
  eng::Object& body = Widget(w, "Body", &o, {});
  ImageOn(body, ScenePicture(w, "lamp"), kLampSize).raycastTarget = true;
  eng::Object& fill = Widget(w, "Fill", &o, {});
  // Same size and middle as the glass, so the rising level lines up with the picture. It starts
  // empty, and Lamp gets a ref to it as fillRect.
  auto& gauge = ImageOn(fill, ScenePicture(w, "lamp_fill"), kLampSize);
  gauge.type = eng::ImageType::Filled;
  gauge.fillMethod = eng::FillMethod::Vertical;
  gauge.fillOrigin = 0;
  gauge.fillAmount = 0;
  gauge.color = tint;
  // -80 / 2 - 4 = -44 puts the icon's middle 4 units below the glass; being 30 high, it overlaps
  // the lowest 11 units of the lamp.
  eng::Object& power = Widget(w, "Power", &o, {0, -kLampSize.y / 2 - 4});
  ImageOn(power, ScenePicture(w, PowerPicture(spec.powerup)), {kLampPowerIcon, kLampPowerIcon});

  auto& button = o.AddComponent<eng::Button>();
  // The root carries the button but no picture of its own, so the glass is named as the graphic to
  // react.
  button.targetGraphic = body.GetComponent<eng::Image>()->ref<eng::Graphic>();
  auto& lamp = o.AddComponent<Lamp>();
  lamp.fillRect = gauge.ref<eng::Image>();
  lamp.colorLamp = spec.color;
  lamp.powerup = spec.powerup;
  lamp.light = glow.ref();
  lamp.lightningEffect = BuildLightning(w, {x, kLampY, 0}, spec.color).ref();
  auto self = lamp.ref<Lamp>();
  button.onClick.Subscribe([self] {
    if (auto* l = self.get()) l->OnClick();
  });
  return lamp;
}

// The lamps the level offers stand side by side from the left, with no gaps for the others.
void PackLamps(const std::vector<eng::Ref<Lamp>>& lamps) {
  int slot = 0;
  for (const eng::Ref<Lamp>& ref : lamps) {
    Lamp* lamp = ref.get();
    // A destroyed lamp or one not offered takes no slot, as the counter advances only below.
    if (!lamp || !Lamp::Offered(lamp->powerup)) continue;
    // If only the first and third lamps are offered, they get slots 0 and 1: x = -3.4 and -2.72.
    const float x = kLampLeft + kLampSpacing * float(slot++);
    eng::RectOf(lamp->object()).SetAnchoredPosition({x / kCanvasScale, kLampY / kCanvasScale});
    if (eng::Object* fx = lamp->lightningEffect.get()) fx->transform().SetPosition({x, kLampY, 0});
  }
}

void BuildBoostPart(eng::World& w, const GameSceneRefs& r) {
  // Without a column the screen component is left out, but the bar and the lamps are still built.
  if (r.column) {
    auto& screen = r.column->AddComponent<UiGameMain>();
    if (r.pauseButton) screen.pause = r.pauseButton->ref();
  }
  eng::Object& canvasObj = SceneChild(w, "CanvasBoosts", nullptr);
  canvasObj.transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
  auto& canvas = canvasObj.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::WorldSpace;
  canvas.SetSortingLayer("UI");
  canvas.sortingOrder = 2;
  // 770 x 1400 canvas units at scale 0.01 cover 7.7 x 14 world units.
  eng::RectOf(canvasObj).SetSizeDelta({770, 1400});
  for (const BarButton& spec : kBar) BuildBoostButton(w, canvasObj, spec);
  // The callback below captures this list by copy, since the local is gone by the time the event
  // fires.
  std::vector<eng::Ref<Lamp>> lamps;
  const std::vector<LampSpec>& specs = LampList::Get();
  for (std::size_t i = 0; i < specs.size(); ++i)
    lamps.push_back(BuildLamp(w, canvasObj, specs[i], kLampLeft + kLampSpacing * float(i)).ref<Lamp>());
  // Before the lamps' own set-up (they subscribe when they wake, after the scene is built).
  creatorBall::CreateOver.Subscribe(canvas.ref<eng::Canvas>(), [lamps] { PackLamps(lamps); });
}

}  // namespace

// Builds nothing itself: both calls pass on a function that receives its world when it is run.
void RegisterBoostContent() {
  eng::Templates::Register(kRainbowEffect, BuildRainbowEffect);
  AddGameScenePart("boosts", BuildBoostPart);
}

}  // namespace cub

/*
 * Builds the game's visual effects as object trees whose tweens, particles or clips are set up on
 * creation, and registers each builder under a template name. Pops and the pop lightning go
 * through OneShot and remove themselves after a fixed time; blasts, leaf, wave, launch trail and
 * star effects carry no such timer, so whoever creates them decides when they go. World effects
 * use sprites on one shared layer, star effects use UI images. AddShotPart is separate from the
 * templates: it completes the game scene with the pot, the star marks and the floating words.
 */
#include "content/templates_effects.h"

#include <string>

#include "content/game_scene.h"
#include "field/ball.h"
#include "field/field_templates.h"
#include "field/pot.h"
#include "flow/game/register_list_in_game.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/animation_clip.h"
#include "platform/render/canvas.h"
#include "platform/render/clip_player.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/particle_burst.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "play/play_templates.h"
#include "presentation/keep_in_view.h"
#include "ui/float_text.h"
#include "ui/start_animation.h"
#include "ui/lang_text.h"

namespace cub {
namespace {

constexpr const char* kLayer = "Effects";
constexpr float kWorldCanvasScale = 0.01f;  // 100 canvas units per world unit

// Removes its object a fixed time after it starts (one-shot effects).
class EffectLifetime : public eng::Component {
 public:
  float seconds = 1;
  // The delay is read when the component starts, so `seconds` has to be set before then; OneShot
  // does it right after adding the component.
  void Start() override { world().Destroy(object(), seconds); }
};

// Gives null if the world has no library or the library lacks the name; the effect is then still
// built, with its timing unchanged.
eng::PictureRef Picture(eng::World& w, std::string_view name) {
  auto* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

// Returns the renderer so that a caller can fade it or override the layer, as BuildFlyEffect does.
eng::SpriteRenderer& Sprite(eng::Object& o, std::string_view picture, eng::Color tint, int order = 0) {
  auto& r = o.AddComponent<eng::SpriteRenderer>(Picture(o.world(), picture));
  r.SetSortingLayer(kLayer);
  r.sortingOrder = order;
  r.color = tint;
  return r;
}

// A sprite that grows from `from` to `to` (scale) and fades out over `seconds`.
void GrowAndFade(eng::Object& o, eng::SpriteRenderer& r, float from, float to, float seconds) {
  // The start scale must be set before the tween, which runs from the current scale. Growth is
  // quick at first and the fade slow: halfway through BuildPop's 0.35 s the scale is 0.35 + 0.45 *
  // 0.875 = 0.74, while only a quarter of the opacity is gone.
  o.transform().SetLocalScale({from, from, 1});
  eng::tween::Scale(o, {to, to, 1}, seconds).SetEase(eng::Ease::OutCubic);
  eng::tween::Fade(r, 0.f, seconds).SetEase(eng::Ease::InQuad);
}

// `speed` and `life` are upper limits: 3 and 0.5 give sparks at 1.5 to 3 that live 0.3 to 0.5 s.
// The end colour repeats the start colour with alpha 0, so sparks fade without changing hue.
eng::ParticleBurst& Sparkles(eng::Object& parent, eng::Color colour, int count, float speed, float life) {
  eng::Object& o = parent.world().CreateObject("Sparkles", &parent);
  auto& p = o.AddComponent<eng::ParticleBurst>();
  p.picture = Picture(parent.world(), "fx_sparkle");
  p.SetSortingLayer(kLayer);
  p.sortingOrder = 1;
  p.main.burstCount = count;
  p.main.lifetime = {life * 0.6f, life};
  p.main.speed = {speed * 0.5f, speed};
  p.main.startSize = {0.12f, 0.24f};
  p.main.gravity = 2.f;
  p.main.startColor = colour;
  p.main.endColor = eng::Color{colour.r, colour.g, colour.b, 0};
  return p;
}

eng::Object& OneShot(eng::World& w, std::string name, float seconds) {
  eng::Object& o = w.CreateObject(std::move(name));
  o.AddComponent<EffectLifetime>().seconds = seconds;
  return o;
}

eng::Object& BuildPop(eng::World& w) {
  eng::Object& o = OneShot(w, "putongpaopao", 0.6f);
  GrowAndFade(o, Sprite(o, "fx_burst", eng::Color::White()), 0.35f, 0.8f, 0.35f);
  Sparkles(o, eng::Color::Hex(0xFFF6C8), 8, 3.f, 0.5f);
  return o;
}

eng::Object& BuildRainbowPop(eng::World& w) {
  eng::Object& o = OneShot(w, "caihongpaopao", 0.8f);
  GrowAndFade(o, Sprite(o, "fx_rainbow", eng::Color::White()), 0.4f, 1.1f, 0.5f);
  Sparkles(o, eng::Color::Hex(0xFFFFFF), 14, 4.f, 0.7f);
  return o;
}

eng::Object& BuildLightning(eng::World& w) {
  eng::Object& o = OneShot(w, "shandianpaopao1", 0.4f);
  auto& r = Sprite(o, "fx_lightning", eng::Color::White(), 2);
  // Keeps this size throughout; only the opacity changes, and it reaches zero 0.05 s before the
  // object is removed.
  o.transform().SetLocalScale({0.6f, 0.6f, 1});
  eng::tween::Fade(r, 0.f, 0.35f).SetEase(eng::Ease::InQuad);
  return o;
}

// A blast lasts until the sequence that made it removes it: a ring that spreads over the
// blast's reach and a steady shower of sparks.
eng::Object& Blast(eng::World& w, std::string name, std::string_view picture, eng::Color tint, float reach) {
  eng::Object& o = w.CreateObject(std::move(name));
  auto& ring = Sprite(o, "fx_burst", tint);
  o.transform().SetLocalScale({0.3f, 0.3f, 1});
  // Scaling the root scales its children too. For the fire's reach of 2.6 the core ends at 0.35 *
  // 2.6 = 0.91, for the triple's 1.5 at about 0.53.
  eng::tween::Scale(o, {reach, reach, 1}, 0.35f).SetEase(eng::Ease::OutCubic);
  (void)ring;
  eng::Object& core = w.CreateObject("Core", &o);
  core.transform().SetLocalScale({0.35f, 0.35f, 1});  // the ring spans the reach, the core stays small
  Sprite(core, picture, eng::Color::White(), 1);
  auto& sparks = Sparkles(o, tint, 16, 5.f, 0.6f);
  // Turns the helper's single burst into a continuous shower: 30 sparks a second living 0.48 s on
  // average keep about 14 alive.
  sparks.main.loop = true;
  sparks.main.ratePerSecond = 30;
  sparks.main.duration = 1;
  return o;
}

eng::Object& BuildFire(eng::World& w) { return Blast(w, "fireEffect", "fx_flame", eng::Color::Hex(0xFF7A1A), 2.6f); }
eng::Object& BuildTriple(eng::World& w) { return Blast(w, "tripleEffect", "fx_glow", eng::Color::Hex(0xFFD23A), 1.5f); }

eng::Object& BuildLeaf(eng::World& w) {
  eng::Object& o = w.CreateObject("leafEffect");
  Sprite(o, "fx_leaf", eng::Color::White(), 0);
  auto clip = std::make_shared<eng::AnimationClip>();
  // Clip, curve and player share kLeafClip and kLeafSeconds, so the growth from 0.2 to 1.1 ends
  // exactly with the clip even if the constants change.
  clip->name = kLeafClip;
  clip->length = kLeafSeconds;
  clip->wrap = eng::WrapMode::Once;
  clip->tracks.push_back({"", eng::ClipProperty::Scale, eng::AnimationCurve::EaseInOut(0, 0.2f, kLeafSeconds, 1.1f)});
  auto& player = o.AddComponent<eng::ClipPlayer>();
  player.AddClip(clip);
  player.defaultClip = kLeafClip;
  player.playAutomatically = true;
  return o;
}

// A still, slightly transparent wave: nothing here moves, fades or removes it.
eng::Object& BuildWater(eng::World& w) {
  eng::Object& o = w.CreateObject("waterEffect");
  auto& r = Sprite(o, "fx_wave", eng::Color{1, 1, 1, 0.9f}, 0);
  o.transform().SetLocalScale({0.35f, 0.45f, 1});
  (void)r;
  return o;
}

// The launch trail: made a child of the shot bubble; its flame (two levels below the bubble)
// turns along the flight.
eng::Object& BuildFlyEffect(eng::World& w) {
  eng::Object& o = w.CreateObject("flyEffect");
  // The flame hangs from its own object rather than the root, which makes it the bubble's
  // grandchild; its offset and scale leave the root's transform untouched.
  eng::Object& flame = w.CreateObject("flame", &o);
  flame.transform().SetLocalPosition({0, -0.45f, 0});
  flame.transform().SetLocalScale({0.5f, 0.6f, 1});
  Sprite(flame, "fx_flame", eng::Color{1, 1, 1, 0.85f}, -5).SetSortingLayer("Ball");  // behind the bubble
  flame.AddComponent<fire>();
  return o;
}

// For effects placed among UI elements: sized by rectangle in canvas units, and never a target for
// presses, so a passing star can't block a button.
eng::Image& UiPicture(eng::Object& o, std::string_view picture, eng::Vec2 size) {
  eng::RectOf(o).SetSizeDelta(size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = Picture(o.world(), picture);
  img.raycastTarget = false;
  return img;
}

eng::Object& BuildStarGlow(eng::World& w) {
  eng::Object& o = w.CreateObject("starGlow");
  UiPicture(o, "fx_glow", {120, 120}).color = eng::Color::Hex(0xFFF1A0);
  return o;
}

eng::Object& BuildStarLanding(eng::World& w) {
  eng::Object& o = w.CreateObject("starLanding");
  auto& img = UiPicture(o, "fx_sparkle", {70, 70});
  o.transform().SetLocalScale({0.4f, 0.4f, 1});
  // Growth ends at 0.5 s with the sparkle 70 * 1.6 = 112 units wide; the fade runs 0.1 s longer,
  // so it vanishes at full size.
  eng::tween::Scale(o, {1.6f, 1.6f, 1}, 0.5f);
  eng::tween::Fade(img, 0.f, 0.6f);
  return o;
}

// ---- the scene part ----------------------------------------------------------------------

eng::Object& Word(eng::World& w, eng::Object& canvas, std::string name, std::string text, eng::Color colour, int size) {
  eng::Object& o = w.CreateObject(std::move(name), &canvas);
  eng::RectOf(o).SetSizeDelta({600, 120});
  auto& t = o.AddComponent<eng::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.fontStyle = eng::FontStyle::Bold;
  t.alignment = eng::TextAnchor::MiddleCenter;
  // A translation wider than the 600-unit box runs past it on one line instead of wrapping.
  t.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  t.color = colour;
  // Has to follow the assignment of the text, which serves as the key.
  Translated(t);  // the word is a key of the language tables
  auto& outline = o.AddComponent<eng::Outline>();
  outline.effectColor = eng::Color{0.22f, 0.08f, 0.02f, 0.95f};
  outline.effectDistance = {5, -5};
  o.AddComponent<KeepInView>().topInset = kTopBarHeight;
  // Hidden from the start; UiFloatText receives a ref to each word.
  o.SetActive(false);
  return o;
}

void AddShotPart(eng::World& w, const GameSceneRefs& r) {
  if (r.pot) r.pot->AddComponent<Pot>();
  for (eng::Object* mark : r.starMarks) {
    // Marks that already have the component are skipped, so none gets a second one. A mark without
    // a "Lit" child still gets its StartAnimation, with `lit` left unset.
    if (!mark || mark->GetComponent<StartAnimation>()) continue;
    auto& star = mark->AddComponent<StartAnimation>();
    if (eng::Transform* lit = mark->transform().Find("Lit")) star.lit = lit->object().ref();
  }

  eng::Object& canvasObj = w.CreateObject("CanvasFloatText");
  canvasObj.transform().SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
  auto& canvas = canvasObj.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::WorldSpace;
  canvas.SetSortingLayer("UI");
  // Above the boost canvas, which uses order 2 on the same layer, so the words cover buttons and
  // lamps.
  canvas.sortingOrder = 20;
  eng::RectOf(canvasObj).SetSizeDelta({770, 1400});
  auto& ft = canvasObj.AddComponent<UiFloatText>();
  // Type size rises with the praise, from 64 to 80.
  ft.good = Word(w, canvasObj, "good", "Good!", eng::Color::Hex(0x8CF05A), 64).ref();
  ft.great = Word(w, canvasObj, "great", "Great!", eng::Color::Hex(0x5AD2FF), 72).ref();
  ft.amazing = Word(w, canvasObj, "amazing", "Amazing!", eng::Color::Hex(0xFFD23A), 80).ref();
  ft.outOfMove = Word(w, canvasObj, "outOfMove", "Out of moves!", eng::Color::Hex(0xFF6A5A), 72).ref();
}

}  // namespace

// Only pairs names with builder functions; objects appear when a template or the scene part is
// run.
void RegisterEffectTemplates() {
  eng::Templates::Register(kPopEffect, BuildPop);
  eng::Templates::Register(kRainbowPopEffect, BuildRainbowPop);
  eng::Templates::Register(kLightningEffect, BuildLightning);
  eng::Templates::Register(kFireEffect, BuildFire);
  eng::Templates::Register(kTripleEffect, BuildTriple);
  eng::Templates::Register(kLeafEffect, BuildLeaf);
  eng::Templates::Register(kWaterEffect, BuildWater);
  eng::Templates::Register(RegisterListInGame::kFlyEffect, BuildFlyEffect);
  eng::Templates::Register(StartAnimation::kStarGlowEffect, BuildStarGlow);
  eng::Templates::Register(StartAnimation::kStarLandingEffect, BuildStarLanding);
  AddGameScenePart("shot", AddShotPart);
}

}  // namespace cub

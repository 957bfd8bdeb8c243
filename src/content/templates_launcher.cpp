/*
 * Assembles the launcher area of the game scene and the templates for the aim dot, the freed cub
 * and the cub in its bubble. RegisterLauncherContent hands over the three builders and the scene
 * part; the part then runs with the references of a scene and hangs the bear, cannon, swap button,
 * target counter and banners on the places it finds there. Bear and cannon are built first,
 * because the aim line and the game flow are wired to them by reference. Animation is made in code
 * as key lists whose values are absolute local values, so the keys have to agree with the scale
 * and position each object is built with.
 */
#include "content/templates_launcher.h"

#include "content/scene_text.h"

#include <memory>
#include <string>
#include <vector>

#include "content/animation_clips.h"
#include "content/game_scene.h"
#include "flow/game/pre_play_animation.h"
#include "flow/game/register_list_in_game.h"
#include "play/change_button.h"
#include "play/draw_line.h"
#include "play/kuma_ani.h"
#include "play/line_point.h"
#include "play/pao_ani.h"
#include "play/targets/cub.h"
#include "play/targets/cub_in_bubble.h"
#include "play/targets/target_icon.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/render/clip_player.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/renderer2d.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

namespace cub {
namespace {

// ---- layout (world units unless said otherwise) ---------------------------------------------
// The barrel turns about the launcher bubble (0, -4.6): the bubble sits in its mouth and the
// barrel, drawn behind it, reaches back from there towards the stand.
constexpr eng::Vec3 kCannonTurnPoint{0, -4.6f, 0};  // world: the launcher box
constexpr float kCannonScale = 0.72f;
constexpr float kStandScale = 0.72f;
constexpr float kStandBelowTurn = 0.95f; // world units from the turn point down to the stand's middle
constexpr float kCannonMouthAbovePivot = 0.74f;  // the picture's mouth lies 74 px above its middle
constexpr float kHintAboveTurn = 0.95f;          // the aim hint's middle, above the bubble
constexpr float kBearScale = 0.6f;
constexpr eng::Vec3 kBearOffset{0.25f, 0.05f, 0};  // in "kuma"
constexpr float kDotScale = 0.85f;
constexpr eng::Vec3 kSwapBadgeOffset{0.5f, -0.42f, 0};  // from the next-bubble box: beside the bubble, not over it
constexpr float kSwapRadius = 0.5f;
constexpr float kCubScale = 0.5f;

// Gives null when the world has no picture library or the library lacks the name, so the object is
// still built, only with no picture to draw.
eng::PictureRef Picture(eng::World& w, std::string_view name) {
  auto* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

// Sets position and scale in the parent's space; with a null parent the object is a root and
// `local` is a world position. The scale applies to x and y only.
eng::Object& Child(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 local = {}, float scale = 1) {
  eng::Object& o = w.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(local);
  o.transform().SetLocalScale({scale, scale, 1});
  return o;
}

// `order` sorts within the one layer, a higher number drawing over a lower one. The returned
// renderer lets callers tint it in the same statement.
eng::SpriteRenderer& SpriteOn(eng::Object& o, eng::PictureRef pic, std::string_view layer, int order) {
  auto& sr = o.AddComponent<eng::SpriteRenderer>(std::move(pic));
  sr.SetSortingLayer(layer);
  sr.sortingOrder = order;
  return sr;
}

// A bold outlined text filling a box on o.
eng::Text& OutlinedText(eng::Object& o, std::string text, int size, eng::Vec2 box, eng::TextAnchor align,
                        eng::Color colour, float outline) {
  auto& t = BoldTextOn(o, std::move(text), size, box, align);
  t.color = colour;
  o.AddComponent<eng::Outline>().effectDistance = {outline, -outline};
  return t;
}

// ---- templates ------------------------------------------------------------------------------

eng::Object& BuildAimDot(eng::World& w) {
  eng::Object& dot = w.CreateObject("AimDot");
  dot.transform().SetLocalScale({kDotScale, kDotScale, 1});
  SpriteOn(dot, Picture(w, "aim_dot"), "Effects", 6);
  // The rim is the same picture, tinted white and one order behind the dot. Its 1.45 multiplies
  // the dot's own scale, 0.85 x 1.45 = about 1.23, so it shows evenly all round and follows the
  // dot if that is rescaled.
  eng::Object& outline = Child(w, "outSide", &dot, {}, 1.45f);
  SpriteOn(outline, Picture(w, "aim_dot"), "Effects", 5).color = eng::Color{1, 1, 1, 0.85f};
  dot.AddComponent<LinePoint>().outSide = outline.ref();
  return dot;
}

// The freed cub: parachute above, the cub below, a shadow that shows on landing.
eng::Object& BuildCub(eng::World& w) {
  eng::Object& root = w.CreateObject("Cub");
  // The group sorts shadow, parachute and body as one unit against the rest of "Effects"; the
  // orders 0, 1 and 2 below only rank the parts among themselves.
  auto& group = root.AddComponent<eng::SortingGroup>();
  group.SetSortingLayer("Effects");
  auto& cub = root.AddComponent<Cub>();
  cub.sg = group.ref<eng::SortingGroup>();

  eng::Object& shadow = Child(w, "shadow", &root, {0, -0.3f, 0}, kCubScale);
  SpriteOn(shadow, Picture(w, "shadow"), "Effects", 0);
  // Hidden while the cub is in the air. Cub gets the reference below and so can still reach the
  // inactive object.
  shadow.SetActive(false);
  cub.shadow = shadow.ref();

  eng::Object& body = Child(w, "body", &root, {}, kCubScale);
  SpriteOn(body, Picture(w, "cub"), "Effects", 2);
  // Sways under the parachute, settles into a gentle bob once it has landed.
  auto controller = std::make_shared<eng::AnimatorController>();
  // Swings 7 degrees to either side in 1.6 seconds. The first and last keys are equal, so the loop
  // has no jump.
  controller->states.push_back({"fall", Clip("fall", 1.6f, eng::WrapMode::Loop,
                                             {{"", eng::ClipProperty::Rotation, Keys({{0, -7}, {0.8f, 7}, {1.6f, -7}})}})});
  // The constant rotation keys take out whatever tilt "fall" left behind. The scale keys replace
  // the body's scale rather than multiply it, hence kCubScale in each: 0.5, 0.52, 0.5. With plain
  // 1 and 1.04 the cub would stretch to twice its height.
  controller->states.push_back({"idle", Clip("idle", 1.8f, eng::WrapMode::Loop,
                                             {{"", eng::ClipProperty::Rotation, Keys({{0, 0}, {1.8f, 0}})},
                                              {"", eng::ClipProperty::ScaleY, Keys({{0, kCubScale}, {0.9f, kCubScale * 1.04f}, {1.8f, kCubScale}})}})});
  controller->transitions.push_back({"", "idle", "idle"});
  auto& animator = body.AddComponent<eng::Animator>();
  animator.controller = controller;
  cub.anim = animator.ref<eng::Animator>();
  // "2": the little hop of joy on landing.
  auto& skeleton = body.AddComponent<eng::SkeletonAnimation>();
  // The hop writes the body's local height, 0 to 0.18 and back to 0, which works because the body
  // is built at its root's origin. The length is given twice, for the entry and for its clip, and
  // the two have to agree.
  skeleton.animations.push_back({"2", 0.5f, Clip("2", 0.5f, eng::WrapMode::Once,
                                                 {{"", eng::ClipProperty::PositionY, Keys({{0, 0}, {0.2f, 0.18f}, {0.5f, 0}})}})});
  cub.litteKuma = skeleton.ref<eng::SkeletonAnimation>();

  // The parachute's lines end at the cub's paws, a little above its middle.
  eng::Object& parachute = Child(w, "parachute", &root, {0, 0.5f, 0}, kCubScale);
  SpriteOn(parachute, Picture(w, "parachute"), "Effects", 1);
  cub.parachute = parachute.ref();
  return root;
}

// Drawn with a cub bubble: a twinkle by the cub's face when it fidgets.
eng::Object& BuildCubInBubble(eng::World& w) {
  eng::Object& root = w.CreateObject("cub_in_bubble");
  eng::Object& sparkle = Child(w, "Sparkle", &root, {0.3f, 0.32f, 0}, 0.4f);
  // Starts fully transparent: the state "wait" has no clip, so nothing else would hide the sparkle
  // before the first twinkle.
  SpriteOn(sparkle, Picture(w, "fx_sparkle"), "Ball", 30).color = eng::Color{1, 1, 1, 0};
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->states.push_back({"wait", nullptr});
  eng::AnimatorState idle{"idle", Clip("idle", 0.7f, eng::WrapMode::Once,
                                       {{"Sparkle", eng::ClipProperty::Alpha, Keys({{0, 0}, {0.25f, 1}, {0.7f, 0}})},
                                        {"Sparkle", eng::ClipProperty::Scale, Keys({{0, 0.2f}, {0.25f, 0.5f}, {0.7f, 0.2f}})},
                                        {"Sparkle", eng::ClipProperty::Rotation, Keys({{0, 0}, {0.7f, 90}})}})};
  // After one twinkle of 0.7 seconds the animator falls back to "wait". The clip ends at alpha 0,
  // so the sparkle stays hidden until "idle" is called for again.
  idle.next = "wait";
  controller->states.push_back(idle);
  controller->transitions.push_back({"", "idle", "idle"});
  auto& animator = root.AddComponent<eng::Animator>();
  animator.controller = controller;
  root.AddComponent<cub_in_bubble>().anim = animator.ref<eng::Animator>();
  return root;
}

// ---- the scene part -------------------------------------------------------------------------

KumaAni& BuildBear(eng::World& w, eng::Object& kuma) {
  // The rig sits at its place's origin, so the poses' heights are offsets from the ground.
  eng::Object& place = Child(w, "BearPlace", &kuma, kBearOffset);
  // The clips animate the rig, while the drawing scale 0.6 sits on the body below it. That is why
  // the scale keys can be written around 1; on the body itself they would overwrite the 0.6.
  eng::Object& rig = Child(w, "Bear", &place);
  eng::Object& body = Child(w, "Body", &rig, {}, kBearScale);
  SpriteOn(body, Picture(w, "bear"), "Field", 5);
  // The shadow hangs on "kuma" and not on the rig, so it stays on the ground while the bear jumps,
  // stretches or leans.
  Child(w, "Shadow", &kuma, {kBearOffset.x, -0.72f, 0}, 1.6f).AddComponent<eng::SpriteRenderer>(Picture(w, "shadow"))
      .SetSortingLayer("Field");
  auto& skeleton = rig.AddComponent<eng::SkeletonAnimation>();
  using P = eng::ClipProperty;
  // The poses are made to follow one another: "1" ends at scale 0.92 and 6 degrees, exactly where
  // "2" starts, and "2" returns to the same values so it can repeat. "idle" and "tiao" carry
  // constant rotation keys of 0 to undo that lean, and "idle" also holds the height at 0. A new
  // pose should set each property that another pose may have left changed.
  skeleton.animations = {
      {"idle", 2.4f, Clip("idle", 2.4f, eng::WrapMode::Once, {{"", P::ScaleY, Keys({{0, 1}, {1.2f, 1.03f}, {2.4f, 1}})},
                                                              {"", P::Rotation, Keys({{0, 0}, {2.4f, 0}})},
                                                              {"", P::PositionY, Keys({{0, 0}, {2.4f, 0}})}})},
      {"1", 0.3f, Clip("1", 0.3f, eng::WrapMode::Once, {{"", P::ScaleY, Keys({{0, 1}, {0.3f, 0.92f}})},
                                                        {"", P::Rotation, Keys({{0, 0}, {0.3f, 6}})}})},
      {"2", 1.2f, Clip("2", 1.2f, eng::WrapMode::Once, {{"", P::ScaleY, Keys({{0, 0.92f}, {0.6f, 0.95f}, {1.2f, 0.92f}})},
                                                        {"", P::Rotation, Keys({{0, 6}, {1.2f, 6}})}})},
      {"tiao", 0.6f, Clip("tiao", 0.6f, eng::WrapMode::Once, {{"", P::PositionY, Keys({{0, 0}, {0.3f, 0.45f}, {0.6f, 0}})},
                                                              {"", P::ScaleY, Keys({{0, 0.9f}, {0.15f, 1.06f}, {0.6f, 0.95f}})},
                                                              {"", P::Rotation, Keys({{0, 0}, {0.6f, 0}})}})},
  };
  auto& bear = rig.AddComponent<KumaAni>();
  bear.ani = skeleton.ref<eng::SkeletonAnimation>();
  return bear;
}

// Returns the PaoAni on "Pao", the object that carries the barrel; the caller also hangs the aim
// hint on that object.
PaoAni& BuildCannon(eng::World& w, eng::Object& kuma) {
  // Turns the world point into an offset from "kuma" by subtraction alone, which holds only while
  // "kuma" is neither rotated nor scaled. With "kuma" at (-1, -5), for example, the offset is (1,
  // 0.4).
  eng::Vec3 turn = kCannonTurnPoint - kuma.transform().position();
  // The stand does not turn; the barrel turns about its breech.
  eng::Object& base = Child(w, "PaoBase", &kuma, turn - eng::Vec3{0, kStandBelowTurn, 0}, kStandScale);
  SpriteOn(base, Picture(w, "cannon_base"), "Field", 2);  // behind the barrel that rests on it
  // A measuring frame beside the barrel, not above it in the hierarchy, so it keeps still while
  // the barrel turns. At scale 0.01 a point 2 world units above the turn point reads as 200 in its
  // space.
  eng::Object& rect = Child(w, "PaoRect", &kuma, turn, 0.01f);
  eng::Object& pivot = Child(w, "PaoPivot", &kuma, turn);
  eng::Object& pao = Child(w, "Pao", &pivot);
  // Lowers the picture until its mouth lies on the pivot. The mouth is 0.74 above the picture's
  // middle before scaling, so 0.74 x 0.72 = 0.53 below the pivot; a change of scale keeps the
  // mouth in place.
  eng::Object& barrel = Child(w, "Barrel", &pao, {0, -kCannonMouthAbovePivot * kCannonScale, 0}, kCannonScale);
  SpriteOn(barrel, Picture(w, "cannon"), "Field", 4);
  auto& cannon = pao.AddComponent<PaoAni>();
  cannon.parent = rect.ref();
  return cannon;
}

// The hint shown while the player is not aiming: chevrons above the bubble, turning with the
// barrel so that they point where the next shot would go.
eng::Object& BuildArrows(eng::World& w, eng::Object& barrelPivot) {
  // With the barrel upright this is at world height -4.6 + 0.95 = -3.65. As a child of the turning
  // object it swings round the bubble on that radius.
  eng::Object& arrows = Child(w, "Arrows", &barrelPivot, {0, kHintAboveTurn, 0}, 0.55f);
  SpriteOn(arrows, Picture(w, "aim_hint"), "Effects", 1).color = eng::Color{1, 1, 1, 0.8f};
  return arrows;
}

void BuildSwapButton(eng::World& w, eng::Object& next) {
  // A root object, so the next-bubble box's world position can be used directly. It is read once,
  // here; the button does not follow if the box is moved later.
  eng::Object& button = Child(w, "ChangeButton", nullptr, next.transform().position());
  button.AddComponent<ChangeButton>().radius = kSwapRadius;
  eng::Object& badge = Child(w, "Badge", &button, kSwapBadgeOffset, 0.42f);
  SpriteOn(badge, Picture(w, "button_round"), "Foreground", 1);
  eng::Object& icon = Child(w, "Icon", &badge, {}, 0.8f);
  SpriteOn(icon, Picture(w, "icon_swap"), "Foreground", 2);
}

void BuildTargetIcon(eng::World& w, eng::Object& iconObj) {
  auto& icon = iconObj.AddComponent<TargetIcon>();
  // A picture the library lacks leaves a null in its slot, so the list still has three entries and
  // the others keep their index.
  icon.targets = {Picture(w, "ball_red"), Picture(w, "ball_rainbow"), Picture(w, "cub")};
  // Beside the icon rather than under it, so the icon's own scale does not reach the number: 110
  // to the right and 6 down in the parent's units. If the icon has no parent, the counter becomes
  // a root object too.
  eng::Object& count = Child(w, "TargetCount", iconObj.transform().parent() ? &iconObj.transform().parent()->object() : nullptr,
                             iconObj.transform().localPosition() + eng::Vec3{110, -6, 0});
  icon.counter = OutlinedText(count, "", 40, {140, 60}, eng::TextAnchor::MiddleLeft, eng::Color::Hex(0xFFF3D6), 2)
                     .ref<eng::Text>();
}

eng::Object& BuildReadyGoBanner(eng::World& w, eng::Object& canvas) {
  eng::Object& banner = Child(w, "ReadyGoBanner", &canvas);
  eng::RectOf(banner).Stretch();
  eng::Object& bg = Child(w, "bg", &banner);
  eng::RectOf(bg).SetSizeDelta({620, 150});
  auto& img = bg.AddComponent<eng::Image>();
  img.sprite = Picture(w, "ribbon");
  // The ribbon is only decoration and must not catch taps meant for what lies under it.
  img.raycastTarget = false;
  eng::Object& label = Child(w, "text", &banner, {0, 14, 0});
  OutlinedText(label, "Ready, Go!", 64, {600, 100}, eng::TextAnchor::MiddleCenter, eng::Color::Hex(0xFFF8E7), 3);
  auto& anim = banner.AddComponent<PrePlayAnimation>();
  anim.readyGoText = label.ref();
  anim.bgImage = bg.ref();
  // Switched off last, when the component already holds its text and ribbon; the flow gets a
  // reference and can show it later.
  banner.SetActive(false);
  return banner;
}

// "10 moves left!": pops up, holds, fades, and hides itself when its clip ends.
eng::Object& BuildTenMovesBanner(eng::World& w, eng::Object& canvas) {
  eng::Object& banner = Child(w, "Moves10Banner", &canvas, {0, 120, 0});
  // The text sits on the banner object itself, so the clip's empty path reaches it for both scale
  // and alpha.
  OutlinedText(banner, "10 moves left!", 56, {560, 110}, eng::TextAnchor::MiddleCenter, eng::Color::Hex(0xFF5A4A), 3);
  auto& player = banner.AddComponent<eng::ClipPlayer>();
  // Grows from 0.2 past full size to 1.15, settles at 1 after 0.4 seconds, and fades only in the
  // last 0.4 of its 1.8 seconds.
  player.AddClip(Clip("show", 1.8f, eng::WrapMode::Once,
                      {{"", eng::ClipProperty::Scale, Keys({{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 1}, {1.8f, 1}})},
                       {"", eng::ClipProperty::Alpha, Keys({{0, 1}, {1.4f, 1}, {1.8f, 0}})}}));
  player.defaultClip = "show";
  player.playAutomatically = true;
  auto self = banner.ref();
  // The handler holds a reference that can come up empty, not a pointer, so a banner destroyed
  // before the clip ends is simply passed over. The clip's name is ignored because the player has
  // just one.
  player.finished.Subscribe(self, [self](const std::string&) {
    if (auto* o = self.get()) o->SetActive(false);
  });
  banner.SetActive(false);
  return banner;
}

// The moves text pulses twice when the ten-moves warning fires.
void AddMovesWarningClip(eng::Text& moves) {
  // The player goes on the moves text's own object, and the clip ends at scale 1, leaving the text
  // as it was.
  auto& player = moves.object().AddComponent<eng::ClipPlayer>();
  player.AddClip(Clip("warning", 0.8f, eng::WrapMode::Once,
                      {{"", eng::ClipProperty::Scale, Keys({{0, 1}, {0.2f, 1.35f}, {0.4f, 1}, {0.6f, 1.35f}, {0.8f, 1}})}}));
  player.defaultClip = "warning";
}

// Each reference may be null and its piece is then left out. Without "kuma" there is no bear, no
// cannon and no hint, but the aim line and the flow object are still made, with those links unset.
void BuildLauncherPart(eng::World& w, const GameSceneRefs& r) {
  KumaAni* bear = nullptr;
  PaoAni* cannon = nullptr;
  if (r.kuma) {
    bear = &BuildBear(w, *r.kuma);
    cannon = &BuildCannon(w, *r.kuma);
  }
  eng::Object& aimObj = w.CreateObject("DrawLine");
  auto& aim = aimObj.AddComponent<DrawLine>();
  aim.pointer = kAimDotTemplate;
  if (bear) aim.kumaAni = bear->ref<KumaAni>();
  if (cannon) aim.pao = cannon->ref<PaoAni>();
  // The hint's parent is the cannon's object, so it can only be made once the cannon exists.
  if (cannon) aim.Arrows = BuildArrows(w, cannon->object()).ref();
  if (r.boxSecond) BuildSwapButton(w, *r.boxSecond);
  if (r.targetIcon) BuildTargetIcon(w, *r.targetIcon);

  eng::Object& flowObj = w.CreateObject("RegisterListInGame");
  auto& flow = flowObj.AddComponent<RegisterListInGame>();
  if (r.moves) {
    flow.moves = r.moves->ref<eng::Text>();
    AddMovesWarningClip(*r.moves);
  }
  if (bear) flow.bearAni = bear->ref<KumaAni>();
  if (cannon) flow.paoAni = cannon->ref<PaoAni>();
  // Both banners need the top canvas; without it the flow's two banner references stay empty.
  if (r.canvasTop) {
    flow.readyGoBanner = BuildReadyGoBanner(w, *r.canvasTop).ref();
    flow.tenMovesBanner = BuildTenMovesBanner(w, *r.canvasTop).ref();
  }
}

}  // namespace

void RegisterLauncherContent() {
  eng::Templates::Register(kAimDotTemplate, BuildAimDot);
  eng::Templates::Register(kCubTemplate, BuildCub);
  eng::Templates::Register(kCubInBubbleTemplate, BuildCubInBubble);
  AddGameScenePart("launcher", BuildLauncherPart);
}

}  // namespace cub

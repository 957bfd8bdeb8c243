#include "content/game_scene.h"

#include <map>
#include <utility>

#include "content/scene_objects.h"
#include "content/scene_text.h"
#include "content/templates_field.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/launcher_boxes.h"
#include "play/mainscript.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "presentation/camera_size.h"
#include "presentation/canvas_helper.h"
#include "presentation/progress_bar_script.h"
#include "presentation/sound_base.h"
#include "ui/start_animation.h"

namespace cub {
namespace {

// ---- layout, world units --------------------------------------------------------------------
constexpr eng::Vec3 kCameraPos{0, 0.5f, -10};
constexpr eng::Vec3 kCreatorPos{-3.515f, 5.2f, 0};
constexpr float kTopBorderY = 5.65f;
constexpr float kWallInner = 3.85f;
constexpr float kWallWidth = 1.0f;
constexpr float kWallHeight = 40.0f;
constexpr eng::Vec3 kBoxCatapult{0, -4.6f, 0};
constexpr eng::Vec3 kBoxSecond{-1.3f, -5.3f, 0};
constexpr eng::Vec3 kBoxFirst{-2.2f, -5.6f, 0};
constexpr eng::Vec3 kKuma{1.6f, -5.2f, 0};
constexpr eng::Vec3 kCanvasPot{0, -6.3f, 0};
constexpr float kPotY = -6.6f;
constexpr eng::Vec3 kCanvasFwd{-2.9f, -4.3f, 0};
constexpr eng::Vec3 kTargetIcon{-3.0f, 6.7f, 0};  // at 540 x 960; it keeps 0.64 below the top
constexpr float kTargetBelowTop = 0.64f;
constexpr float kHudWidth = 8.4f;    // a little wider than the widest view
constexpr float kHudHeight = 1.1f;   // visible part; the band reaches kHudOverTop above the top
constexpr float kHudOverTop = 0.3f;
constexpr float kWorldCanvasScale = 0.01f;  // world-space canvases: 100 canvas units per world unit

// ---- screen canvas units (540 across at any screen width) -----------------------------------
constexpr eng::Vec2 kReference{540, 960};
constexpr eng::Vec2 kBarSize{300, 34};
constexpr float kBarTopMargin = 14;
constexpr float kStarMarkSize = 40;

std::map<std::string, std::function<void(eng::World&, const GameSceneRefs&)>>& PartIndex() {
  static std::map<std::string, std::function<void(eng::World&, const GameSceneRefs&)>> index;
  return index;
}
std::vector<std::string>& PartOrder() {
  static std::vector<std::string> order;
  return order;
}

eng::PictureRef Picture(eng::World& w, std::string_view name) {
  auto* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

eng::ClipHandle Clip(eng::World& w, std::string_view name) {
  auto* lib = eng::AudioClipLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

eng::Object& Child(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 local = {}) {
  eng::Object& o = w.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(local);
  return o;
}

// A trigger box on the layer "Border" (walls and the top border).
eng::Object& Border(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 pos, eng::Vec2 size) {
  eng::Object& o = Child(w, std::move(name), parent, pos);
  o.SetLayer(eng::layers::kBorder);
  auto& box = o.AddComponent<eng::BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(true);
  return o;
}

eng::Object& LauncherSlot(eng::World& w, std::string name, eng::Vec3 pos) {
  eng::Object& o = Child(w, std::move(name), nullptr, pos);
  auto& slot = o.AddComponent<Square>();
  slot._boxAction = MakeBoxAction(slot, o.name());
  return o;
}

// A world-space canvas at pos, 0.01 world units per canvas unit.
eng::Object& WorldCanvas(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 pos, eng::Vec2 size,
                         std::string_view sortingLayer, int order) {
  eng::Object& o = Child(w, std::move(name), parent, pos);
  o.transform().SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
  auto& canvas = o.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::WorldSpace;
  canvas.SetSortingLayer(sortingLayer);
  canvas.sortingOrder = order;
  eng::RectOf(o).SetSizeDelta(size);
  return o;
}

void BuildSound(eng::World& w) {
  if (SoundBase::Instance()) return;  // the player survives scene loads
  eng::Object& o = w.CreateObject("SoundBase");
  auto& s = o.AddComponent<SoundBase>();
  s.click = Clip(w, "click");
  s.powerup_click = {Clip(w, "powerup_click1"), Clip(w, "powerup_click2")};
  s.powerup_fill = Clip(w, "powerup_fill");
  for (int i = 1; i <= 5; ++i) s.combo.push_back(Clip(w, "combo" + std::to_string(i)));
  s.swish = {Clip(w, "swish1"), Clip(w, "swish2")};
  s.pops = Clip(w, "pop1");
  s.hit = Clip(w, "hit");
  s.kreakWheel = Clip(w, "kreakWheel");
  s.winSound = Clip(w, "winSound");
  s.alert = Clip(w, "alert");
  s.aplauds = Clip(w, "aplauds");
  s.OutOfMoves = Clip(w, "outOfMoves");
  s.coins = Clip(w, "coins");
  s.baby = {Clip(w, "baby1"), Clip(w, "baby2")};
  s.bubble_cannon = Clip(w, "bubble_cannon");
  s.leaf = Clip(w, "leaf");
  s.wave = Clip(w, "wave");
}

void BuildField(eng::World& w, GameSceneRefs& r) {
  r.meshes = &Child(w, "-Meshes", nullptr);
  r.creator = &Child(w, "Creator", r.meshes, kCreatorPos);
  auto& grid = r.creator->AddComponent<creatorBall>();
  grid.ball_hd = kBallTemplate;
  grid.thePrefab = kCellTemplate;
  r.balls = &Child(w, "-Ball", r.meshes);
  r.topBorder = &Border(w, "TopBorder", r.meshes, {0, kTopBorderY, 0}, {2 * kWallInner + 2 * kWallWidth, 0.3f});
  Border(w, "LeftBorder", nullptr, {-kWallInner - kWallWidth / 2, 0, 0}, {kWallWidth, kWallHeight});
  Border(w, "RightBorder", nullptr, {kWallInner + kWallWidth / 2, 0, 0}, {kWallWidth, kWallHeight});
}

void BuildLauncher(eng::World& w, GameSceneRefs& r) {
  r.boxCatapult = &LauncherSlot(w, "boxCatapult", kBoxCatapult);
  r.boxSecond = &LauncherSlot(w, "boxSecond", kBoxSecond);
  r.boxFirst = &LauncherSlot(w, "boxFirst", kBoxFirst);
  // The launcher box refers to the next-bubble box, the next-bubble box to the extra box.
  r.boxCatapult->GetComponent<Square>()->boxSecond = r.boxSecond->ref();
  r.boxSecond->GetComponent<Square>()->boxFirst = r.boxFirst->ref();
  eng::Object& aim = Child(w, "aim_boost_effect", r.boxCatapult);
  aim.AddComponent<eng::SpriteRenderer>(Picture(w, "fx_glow")).SetSortingLayer("Field");
  aim.SetActive(false);
  r.boxCatapult->GetComponent<Square>()->aim_boost_effect = aim.ref();

  r.kuma = &Child(w, "kuma", nullptr, kKuma);

  r.canvasPot = &WorldCanvas(w, "CanvasPot", nullptr, kCanvasPot, {770, 120}, "Field", 0);
  r.pot = &Child(w, "Pot", r.canvasPot, {0, (kPotY - kCanvasPot.y) / kWorldCanvasScale, 0});
  auto& catcher = r.pot->AddComponent<eng::BoxCollider2D>();
  catcher.SetSize({770, 60});  // canvas units: the whole width, 0.6 high
  catcher.SetTrigger(true);
  r.wheel = &Child(w, "Wheel", r.pot, {(kBoxFirst.x - kCanvasPot.x) / kWorldCanvasScale, 60, 0});
  ImageOn(*r.wheel, Picture(w, "wheel"), {90, 90});
  r.wheel->SetActive(false);

  r.canvasFwd = &WorldCanvas(w, "CanvasFwd", nullptr, kCanvasFwd, {160, 110}, "UI", 0);
  eng::Object& label = Child(w, "MovesLabel", r.canvasFwd, {0, 34, 0});
  BoldTextOn(label, "Moves", 24, {160, 30}, eng::TextAnchor::MiddleCenter).color = eng::Color::Hex(0xFFF3D6);
  eng::Object& moves = Child(w, "Moves", r.canvasFwd, {0, -12, 0});
  r.moves = &BoldTextOn(moves, "", 56, {160, 64}, eng::TextAnchor::MiddleCenter);
  r.moves->color = eng::Color::White();
  moves.AddComponent<eng::Outline>().SetEnabled(false);

  r.canvasScore = &WorldCanvas(w, "CanvasScore", nullptr, {0, 0, 0}, {770, 1400}, "Effects", 10);
}

// Half the visible height the camera will get (CameraSize sizes it the same way at creation).
float ViewHalfHeight() {
  return CameraSize::SizeFor(kGameScene, eng::Screen::width(), eng::Screen::height()).value_or(CameraSize::kGameMinSize);
}

void BuildBars(eng::World& w, GameSceneRefs& r) {
  // The band along the top of the screen, in the world in front of the field (the field slides
  // under it when it scrolls up), behind the screen canvas's score bar. It carries the target
  // icon, which must be a world object: freed cubs fly to its place.
  const float top = ViewHalfHeight();
  const float bandHeight = kHudHeight + kHudOverTop;
  eng::Object& hud = WorldCanvas(w, "CanvasHud", r.camera, {0, top + kHudOverTop - bandHeight / 2, 10},
                                 {kHudWidth / kWorldCanvasScale, bandHeight / kWorldCanvasScale}, "Foreground", 0);
  eng::Object& band = Child(w, "Band", &hud);
  auto& bandImg = ImageOn(band, Picture(w, "panel"), {kHudWidth / kWorldCanvasScale, bandHeight / kWorldCanvasScale});
  bandImg.type = eng::ImageType::Sliced;
  bandImg.color = eng::Color::Hex(0x3B2A4F);
  eng::Object& targetCanvas = WorldCanvas(w, "CanvasTarget", r.camera, {0, 0, 10}, {770, 1400}, "UI", 0);
  r.targetIcon = &Child(w, "Target_Icon", &targetCanvas,
                        {kTargetIcon.x / kWorldCanvasScale, (top - kTargetBelowTop) / kWorldCanvasScale, 0});
  ImageOn(*r.targetIcon, Picture(w, "cub"), {72, 84});

  r.canvasTop = &w.CreateObject("CanvasTop");
  auto& canvas = r.canvasTop->AddComponent<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.matchWidthOrHeight = 0;
  canvas.sortingOrder = 10;
  eng::RectOf(*r.canvasTop);
  r.canvasTop->AddComponent<CanvasHelper>();
  eng::Object& safe = Child(w, "SafeArea", r.canvasTop);
  eng::RectOf(safe).Stretch();

  r.scoreBar = &Child(w, "ScoreBar", &safe);
  auto& barRect = eng::RectOf(*r.scoreBar);
  barRect.SetAnchors({1, 1}, {1, 1});
  barRect.SetPivot({1, 1});
  barRect.SetAnchoredPosition({-24, -kBarTopMargin});
  ImageOn(*r.scoreBar, Picture(w, "bar_frame"), kBarSize);
  eng::Object& fill = Child(w, "Fill", r.scoreBar);
  auto& fillImg = ImageOn(fill, Picture(w, "bar_fill"), kBarSize);
  fillImg.type = eng::ImageType::Filled;
  fillImg.fillMethod = eng::FillMethod::Horizontal;
  fillImg.fillAmount = 0;
  auto& bar = r.scoreBar->AddComponent<ProgressBarScript>();
  bar.fill = fillImg.ref<eng::Image>();
  for (std::size_t i = 0; i < 3; ++i) {
    eng::Object& mark = Child(w, "Star" + std::to_string(i + 1), r.scoreBar);
    ImageOn(mark, Picture(w, "star_empty"), {kStarMarkSize, kStarMarkSize});
    eng::Object& lit = Child(w, "Lit", &mark);
    ImageOn(lit, Picture(w, "star"), {kStarMarkSize, kStarMarkSize});
    lit.SetActive(false);
    r.starMarks[i] = &mark;
    bar.marks[i] = mark.ref();
  }

  eng::Object& error = Child(w, "LevelError", &safe);
  eng::RectOf(error).Stretch();
  ImageOn(error, Picture(w, "panel"), {440, 220}).color = eng::Color{1, 1, 1, 0.95f};
  eng::RectOf(error).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  eng::Object& message = Child(w, "Message", &error);
  auto& text = BoldTextOn(message, "", 22, {400, 180}, eng::TextAnchor::MiddleCenter);
  text.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  text.color = eng::Color::Hex(0x5A2D0C);
  error.SetActive(false);
  r.creator->GetComponent<creatorBall>()->errorPanel = error.ref();
}

void BuildController(eng::World& w, GameSceneRefs& r) {
  r.flow = &w.CreateObject("GameEvent");
  r.flow->AddComponent<GameEvent>();
  r.controller = &w.CreateObject("mainscript");
  auto& ms = r.controller->AddComponent<mainscript>();
  r.level = &ms;
  ms.leftBorder = -3.5f;
  ms.rightBorder = 3.5f;
  ms.bottomBorder = -6.0f;
  ms.lowerLineAngle = -2.5f;
  ms.boxCatapults = r.boxCatapult->GetComponent<Square>()->ref<Square>();
  ms.boxSeconds = r.boxSecond->GetComponent<Square>()->ref<Square>();
  ms.TopBorder = r.topBorder->ref();
  ms.Balls = r.balls->ref();
  ms.popupScore = kPopupScoreTemplate;
  ms.scoreBar = r.scoreBar->GetComponent<ProgressBarScript>()->ref<ProgressBarScript>();
}

// The sky behind the field rides with the camera and covers the view on every screen shape
// (visible width 7.7, height up to about 17 on the tallest phones).
void BuildBackdrop(eng::World& w, eng::Object& camera) {
  eng::Object& bg = w.CreateObject("Backdrop", &camera);
  bg.transform().SetLocalPosition({0, -0.2f, 10});
  auto* lib = eng::PictureLibrary::Of(w);
  auto pic = lib ? lib->Find("game_bg") : eng::PictureRef{};
  if (!pic) return;  // no generated art (bare tests): the camera's colour shows
  auto& sr = bg.AddComponent<eng::SpriteRenderer>(pic);
  sr.SetSortingLayer("Background");
  const eng::Vec2 size = {2.56f, 5.12f};  // 256 x 512 pixels at 100 pixels per unit
  bg.transform().SetLocalScale({8.0f / size.x, 18.0f / size.y, 1});
}

void BuildGame(eng::World& w) {
  RegisterFieldTemplates();
  BuildSound(w);
  GameSceneRefs r;
  r.camera = &w.CreateObject("Main Camera");
  r.camera->SetTag("MainCamera");
  r.camera->transform().SetPosition(kCameraPos);
  auto& cam = r.camera->AddComponent<eng::Camera>();
  cam.backgroundColor = eng::Color::Hex(0x2E6FA8);
  r.camera->AddComponent<CameraSize>();
  BuildBackdrop(w, *r.camera);

  BuildField(w, r);
  BuildLauncher(w, r);
  BuildBars(w, r);
  BuildController(w, r);
  for (const std::string& name : PartOrder()) PartIndex()[name](w, r);
  for (std::size_t i = 0; i < 3; ++i)
    if (auto* anim = r.starMarks[i]->GetComponent<StartAnimation>()) r.level->starsObject[i] = anim->ref<StartAnimation>();
}

}  // namespace

void AddGameScenePart(std::string name, std::function<void(eng::World&, const GameSceneRefs&)> part) {
  if (!PartIndex().count(name)) PartOrder().push_back(name);
  PartIndex()[std::move(name)] = std::move(part);
}

void RegisterGameScene() {
  RegisterFieldTemplates();
  eng::Scenes::Register(kGameScene, BuildGame);
}

}  // namespace cub

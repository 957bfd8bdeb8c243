#include "content/game_scene.h"

#include <map>
#include <utility>

#include "content/map_scene.h"
#include "content/scene_objects.h"
#include "content/scene_text.h"
#include "content/templates_field.h"
#include "economy/init_script.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "play/launcher_boxes.h"
#include "play/mainscript.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/button.h"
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
#include "presentation/number_label.h"
#include "presentation/progress_bar_script.h"
#include "presentation/sound_base.h"
#include "ui/lang.h"
#include "ui/start_animation.h"

namespace cub {
namespace {

// ---- layout, world units --------------------------------------------------------------------
constexpr eng::Vec3 kCameraPos{0, 0.5f, -10};
// The grid is centred between the walls as the levels fill it: even rows hold 11 bubbles
// (-3.35..3.35), odd rows 10 (-3.02..3.01). An odd row's eleventh cell (x 3.68) would put its
// bubble past the right wall, so shots never snap there (Ball::SetMesh).
constexpr eng::Vec3 kCreatorPos{-3.35f, 5.2f, 0};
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
constexpr eng::Vec3 kTargetIcon{-3.0f, 6.7f, 0};  // 0.64 below the top of the view
constexpr float kTargetBelowTop = 0.64f;
constexpr float kViewTop = 7.344f;   // the top edge of the view on every screen shape (0.5 + 6.844)
constexpr float kHudWidth = 8.4f;    // a little wider than the field
constexpr float kHudHeight = kTopBarHeight;  // visible part; the band reaches kHudOverTop above the top
constexpr float kHudOverTop = 0.3f;
constexpr float kWorldCanvasScale = 0.01f;  // world-space canvases: 100 canvas units per world unit
constexpr eng::Color kTextOutline{0.08f, 0.14f, 0.3f, 0.9f};  // around the counters' texts
// The backdrop (pictures at 100 pixels per unit, scaled to these sizes).
constexpr eng::Vec2 kSkySize{8, 16};
constexpr float kSkyOverlap = 0.06f;          // sky pictures overlap their neighbours by this
constexpr float kBleed = 0.1f;               // the sky reaches this far above the top of the view
constexpr int kBackdropCopies = 3;          // sky pictures on each side of the middle one
constexpr float kMeadowTop = -2.5f;         // the meadow picture's top edge
constexpr eng::Vec2 kMeadowSize{26, 4};
constexpr eng::Vec2 kGroundSize{200, 40};

// ---- screen canvas units (540 across at any screen width) -----------------------------------
constexpr eng::Vec2 kReference{540, 960};
constexpr eng::Vec2 kBarSize{280, 34};
constexpr eng::Vec2 kBarTrackInset{7.3f, 7.1f};  // the frame picture's track, scaled to kBarSize
constexpr float kBarTopMargin = 44;
constexpr float kBarRightMargin = 72;
constexpr float kStarMarkSize = 40;
constexpr float kCountersTop = 6;
constexpr float kCountersWidth = 150;
constexpr float kCountersHeight = 34;
constexpr int kCountersFont = 22;
constexpr float kPauseSize = 54;
constexpr float kPauseMargin = 12;

// Player-facing texts of this screen (formats take the number as {0}).
constexpr const char* kLevelFormat = "Level {0}";
constexpr const char* kErrorBackText = "Back";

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
  // Outlined, so that it reads on the light sky low on the screen as on the meadow.
  auto& labelOutline = label.AddComponent<eng::Outline>();
  labelOutline.effectColor = kTextOutline;
  labelOutline.effectDistance = {3, -3};
  eng::Object& moves = Child(w, "Moves", r.canvasFwd, {0, -12, 0});
  r.moves = &BoldTextOn(moves, "", 56, {160, 64}, eng::TextAnchor::MiddleCenter);
  r.moves->color = eng::Color::White();
  // The count's outline comes on with the ten-moves warning (the flow wiring switches it on).
  moves.AddComponent<eng::Outline>().SetEnabled(false);

  r.canvasScore = &WorldCanvas(w, "CanvasScore", nullptr, {0, 0, 0}, {770, 1400}, "Effects", 10);
}

// The top band, in the world in front of the field (the field slides under it when it scrolls
// up), behind the screen canvas's counters. It carries the target icon, which must be a world
// object: freed cubs fly to its place. The camera keeps the top of the view at kViewTop on every
// screen shape, so these stay put when the window is resized.
void BuildBand(eng::World& w, GameSceneRefs& r) {
  const float bandHeight = kHudHeight + kHudOverTop;
  eng::Object& hud = WorldCanvas(w, "CanvasHud", nullptr, {0, kViewTop + kHudOverTop - bandHeight / 2, 0},
                                 {kHudWidth / kWorldCanvasScale, bandHeight / kWorldCanvasScale}, "Foreground", 0);
  eng::Object& band = Child(w, "Band", &hud);
  auto& bandImg = ImageOn(band, Picture(w, "panel"), {kHudWidth / kWorldCanvasScale, bandHeight / kWorldCanvasScale});
  bandImg.type = eng::ImageType::Sliced;
  bandImg.color = eng::Color::Hex(0x3B2A4F);
  eng::Object& targetCanvas = WorldCanvas(w, "CanvasTarget", nullptr, {0, 0, 0}, {770, 1400}, "UI", 0);
  r.targetIcon = &Child(w, "Target_Icon", &targetCanvas,
                        {kTargetIcon.x / kWorldCanvasScale, (kViewTop - kTargetBelowTop) / kWorldCanvasScale, 0});
  ImageOn(*r.targetIcon, Picture(w, "cub"), {72, 84});
}

// A bold HUD text with a dark outline, readable on the band and on the sky alike.
eng::Text& HudText(eng::Object& o, int size, eng::Vec2 box, eng::TextAnchor align) {
  auto& t = BoldTextOn(o, "", size, box, align);
  t.color = eng::Color::Hex(0xFFF3D6);
  auto& outline = o.AddComponent<eng::Outline>();
  outline.effectColor = eng::Color{0.12f, 0.06f, 0.2f, 0.9f};
  outline.effectDistance = {2, -2};
  return t;
}

// An object placed at one corner of its parent's rectangle (anchor = pivot), offset and sized.
eng::Object& Corner(eng::World& w, std::string name, eng::Object* parent, eng::Vec2 corner, eng::Vec2 offset) {
  eng::Object& o = Child(w, std::move(name), parent);
  auto& rt = eng::RectOf(o);
  rt.SetAnchors(corner, corner);
  rt.SetPivot(corner);
  rt.SetAnchoredPosition(offset);
  return o;
}

// The score bar: a wooden frame with a track inside it; the gauge fills the track from the
// left and the star marks stand on the track at their thresholds.
void BuildScoreBar(eng::World& w, GameSceneRefs& r, eng::Object& column) {
  r.scoreBar = &Corner(w, "ScoreBar", &column, {1, 1}, {-kBarRightMargin, -kBarTopMargin});
  ImageOn(*r.scoreBar, Picture(w, "bar_frame"), kBarSize);
  eng::Object& track = Child(w, "Track", r.scoreBar);
  eng::RectOf(track).Stretch();
  eng::RectOf(track).SetSizeDelta({-2 * kBarTrackInset.x, -2 * kBarTrackInset.y});
  eng::Object& fill = Child(w, "Fill", &track);
  auto& fillImg = ImageOn(fill, Picture(w, "bar_fill"), {});
  eng::RectOf(fill).Stretch();
  fillImg.type = eng::ImageType::Filled;
  fillImg.fillMethod = eng::FillMethod::Horizontal;
  fillImg.fillAmount = 0;
  auto& bar = r.scoreBar->AddComponent<ProgressBarScript>();
  bar.fill = fillImg.ref<eng::Image>();
  for (std::size_t i = 0; i < 3; ++i) {
    eng::Object& mark = Child(w, "Star" + std::to_string(i + 1), &track);
    ImageOn(mark, Picture(w, "star_empty"), {kStarMarkSize, kStarMarkSize});
    eng::Object& lit = Child(w, "Lit", &mark);
    ImageOn(lit, Picture(w, "star"), {kStarMarkSize, kStarMarkSize});
    lit.SetActive(false);
    r.starMarks[i] = &mark;
    bar.marks[i] = mark.ref();
  }
  bar.PlaceMarks({1.f / 3, 2.f / 3, 1.f});  // until the level's thresholds are known

  // The level and the score as numbers, in the row above the bar.
  eng::Object& level = Corner(w, "LevelNumber", &column, {1, 1}, {-kBarRightMargin - kBarSize.x + kCountersWidth, -kCountersTop});
  eng::RectOf(level).SetPivot({1, 1});
  HudText(level, kCountersFont, {kCountersWidth, kCountersHeight}, eng::TextAnchor::MiddleLeft);
  auto& levelLabel = level.AddComponent<NumberLabel>();
  levelLabel.source = [] { return mainscript::Instance() ? mainscript::Instance()->currentLevel : 0; };
  levelLabel.format = [](int n) { return TrFormat(kLevelFormat, {std::to_string(n)}); };
  eng::Object& score = Corner(w, "ScoreNumber", &column, {1, 1}, {-kBarRightMargin, -kCountersTop});
  HudText(score, kCountersFont, {kCountersWidth, kCountersHeight}, eng::TextAnchor::MiddleRight);
  score.AddComponent<NumberLabel>().source = [] { return int(mainscript::Score); };
}

// The pause button's place at the right end of the band; the pause panel opens from it.
void BuildPauseButton(eng::World& w, GameSceneRefs& r, eng::Object& column) {
  r.pauseButton = &Corner(w, "PauseButton", &column, {1, 1}, {-kPauseMargin, -kPauseMargin});
  ImageOn(*r.pauseButton, Picture(w, "button_round"), {kPauseSize, kPauseSize}).raycastTarget = true;
  r.pauseButton->AddComponent<eng::Button>();
  eng::Object& icon = Child(w, "Icon", r.pauseButton);
  eng::RectOf(icon).SetAnchoredPosition({0, 0});  // the middle of the button (its pivot is a corner)
  ImageOn(icon, Picture(w, "icon_pause"), {kPauseSize * 0.62f, kPauseSize * 0.62f});
}

// Shown instead of the field when a level cannot be read: the reason and one way out.
void BuildLevelError(eng::World& w, GameSceneRefs& r, eng::Object& column) {
  eng::Object& error = Child(w, "LevelError", &column);
  ImageOn(error, Picture(w, "panel"), {460, 300}).color = eng::Color{1, 1, 1, 0.97f};
  eng::Object& message = Child(w, "Message", &error, {0, 40, 0});
  auto& text = BoldTextOn(message, "", 22, {400, 190}, eng::TextAnchor::MiddleCenter);
  text.horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  text.color = eng::Color::Hex(0x5A2D0C);
  eng::Object& back = Child(w, "Back", &error, {0, -95, 0});
  ImageOn(back, Picture(w, "button_green"), {220, 72}).raycastTarget = true;
  r.errorBack = &back.AddComponent<eng::Button>();
  eng::Object& label = Child(w, "Label", &back, {0, 2, 0});
  auto& backText = BoldTextOn(label, kErrorBackText, 28, {200, 60}, eng::TextAnchor::MiddleCenter);
  backText.color = eng::Color::White();
  label.AddComponent<eng::Outline>().effectColor = eng::Color{0.1f, 0.3f, 0.05f, 0.8f};
  error.SetActive(false);
  r.creator->GetComponent<creatorBall>()->errorPanel = error.ref();
}

void BuildBars(eng::World& w, GameSceneRefs& r) {
  BuildBand(w, r);
  // The screen canvas keeps the whole 540 x 960 reference in view (it scales with the field on
  // every shape); its counters live in a column as wide as the field, centred on wide screens.
  r.canvasTop = &w.CreateObject("CanvasTop");
  auto& canvas = r.canvasTop->AddComponent<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;
  canvas.sortingOrder = 10;
  eng::RectOf(*r.canvasTop);
  r.canvasTop->AddComponent<CanvasHelper>();
  eng::Object& safe = Child(w, "SafeArea", r.canvasTop);
  eng::RectOf(safe).Stretch();
  eng::Object& column = Child(w, "Column", &safe);
  auto& columnRect = eng::RectOf(column);
  columnRect.Stretch();
  columnRect.SetAnchors({0.5f, 0}, {0.5f, 1});
  columnRect.SetSizeDelta({kReference.x, 0});
  r.column = &column;
  BuildScoreBar(w, r, column);
  BuildPauseButton(w, r, column);
  BuildLevelError(w, r, column);
}

void BuildController(eng::World& w, GameSceneRefs& r) {
  r.flow = &w.CreateObject("GameEvent");
  r.flow->AddComponent<GameEvent>();
  w.CreateObject("InitScript").AddComponent<InitScript>();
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
  // The error card's way out: back to the level map (leaving the game when there is none).
  eng::World* world = &w;
  r.errorBack->onClick.Subscribe([world] {
    if (!eng::Scenes::Find(kMapScene)) return eng::Device::Quit();
    ScenesLoader& loader = ScenesLoader::Instance(*world);
    loader.sceneRestarted.Invoke();
    loader.OpenScene(kMapScene);
  });
}

// The backdrop, back to front: the sky in copies side by side (the top of the view is always at
// kViewTop, so they cover every shape from 1:3 to 3:1 and every resize), the ground, and the
// meadow whose hill on the right is where freed cubs land (their landing band, x 0.9..3.08 and
// y -3.6..-2.7, stands on it).
void BuildBackdrop(eng::World& w) {
  auto* lib = eng::PictureLibrary::Of(w);
  if (!lib || !lib->Contains("game_sky")) return;  // no generated art (bare tests): the camera's colour shows
  auto layer = [&](std::string name, eng::Object* parent, std::string_view picture, int order) -> eng::Object& {
    eng::Object& o = w.CreateObject(std::move(name), parent);
    auto& sr = o.AddComponent<eng::SpriteRenderer>(lib->Find(picture));
    sr.SetSortingLayer("Background");
    sr.sortingOrder = order;
    return o;
  };
  eng::Object& sky = w.CreateObject("Backdrop");
  for (int i = -kBackdropCopies; i <= kBackdropCopies; ++i) {
    eng::Object& copy = layer("Sky", &sky, "game_sky", 1);
    copy.transform().SetLocalPosition({float(i) * kSkySize.x, kViewTop + kBleed - kSkySize.y / 2, 10});
    // A little wider than their spacing: neighbours overlap, and no seam shows between them.
    copy.transform().SetLocalScale({(kSkySize.x + kSkyOverlap) / 2.56f, kSkySize.y / 5.12f, 1});
  }
  eng::Object& ground = layer("Ground", nullptr, "game_ground", 2);
  ground.transform().SetLocalPosition({0, kMeadowTop - kMeadowSize.y - kGroundSize.y / 2 + 0.1f, 10});
  ground.transform().SetLocalScale({kGroundSize.x / 0.08f, kGroundSize.y / 0.64f, 1});
  eng::Object& meadow = layer("Meadow", nullptr, "game_meadow", 3);
  meadow.transform().SetLocalPosition({0, kMeadowTop - kMeadowSize.y / 2, 10});
  meadow.transform().SetLocalScale({kMeadowSize.x / 16.64f, kMeadowSize.y / 2.56f, 1});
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
  r.camera->AddComponent<CameraSize>().yAtMinSize = kCameraPos.y;
  BuildBackdrop(w);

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

void BuildSoundPlayer(eng::World& w) { BuildSound(w); }

void RegisterGameScene() {
  RegisterFieldTemplates();
  eng::Scenes::Register(kGameScene, BuildGame);
}

}  // namespace cub

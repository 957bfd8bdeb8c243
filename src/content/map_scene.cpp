/*
 * Builds the whole level map scene in code when the scene registry calls BuildMap. A layout worked
 * out from the number of levels supplies the positions for the camera, backdrop, bear's home,
 * clouds, markers and walking cub. The markers, mover and camera exist before the LevelsMap that
 * is created after them, and the screen canvases come last. Those stack by sorting order: goods
 * bar 10, map buttons 11, menus 20. Most pictures go through Sprite, which still returns an object
 * when the art is missing.
 */
#include "content/map_scene.h"

#include <cmath>
#include <string>

#include "content/game_scene.h"
#include "content/map_buttons.h"
#include "content/confirmation_menu.h"
#include "content/map_decoration.h"
#include "content/map_layout.h"
#include "content/map_level_selection.h"
#include "content/scene_objects.h"
#include "content/scene_text.h"
#include "economy/counter.h"
#include "economy/init_script.h"
#include "economy/lifes_add_counter.h"
#include "flow/game_event.h"
#include "flow/map/register_list_in_map.h"
#include "map/levels_map.h"
#include "map/map_camera.h"
#include "map/map_level.h"
#include "map/waypoints_mover.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "presentation/camera_size.h"
#include "ui/tap_target.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

constexpr float kMarkerScale = 1.4f;       // marker pictures: 128 px, 1.28 units at scale 1
// Slightly more than the badge's half width, 1.28 * 1.4 / 2 = 0.896, so a tap on the rim still
// counts.
constexpr float kMarkerTouchRadius = 0.95f;
constexpr float kStarsAbove = 0.95f;       // the star row's centre above the marker's
constexpr float kCharacterScale = 1.7f;
constexpr float kCharacterLift = 1.35f;    // the cub stands on the badge's upper rim
constexpr float kTileScale = 1.5f;         // meadow and river tiles: 3.84 units
constexpr float kStoneStep = 0.42f;        // between the path's stones
// One world unit is 100 canvas units, which lets the marker's number use ordinary font sizes.
constexpr float kWorldCanvasScale = 0.01f;
constexpr eng::Vec2 kReference{540, 960};
const eng::Color kInk = eng::Color::Hex(0x4A2513);

eng::PictureRef Picture(eng::World& w, std::string_view name) { return ScenePicture(w, name); }
eng::Object& Child(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 local = {}) {
  return SceneChild(w, std::move(name), parent, local);
}

// A sprite child, or an empty object when the picture is missing (bare tests have no art).
eng::Object& Sprite(eng::World& w, std::string name, eng::Object* parent, std::string_view picture,
                    eng::Vec3 local, float scale, std::string_view layer, int order) {
  eng::Object& o = Child(w, std::move(name), parent, local);
  // The scale and the returned object do not depend on the picture, so callers can take refs and
  // add components either way; only code that touches the renderer has to check that it exists.
  o.transform().SetLocalScale({scale, scale, 1});
  if (auto pic = Picture(w, picture)) {
    auto& sr = o.AddComponent<eng::SpriteRenderer>(pic);
    sr.SetSortingLayer(layer);
    sr.sortingOrder = order;
  }
  return o;
}

eng::Camera& BuildCamera(eng::World& w, const MapLayout& m) {
  eng::Object& o = w.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  // Starts level with the first marker, set back from the map's plane at z 0.
  o.transform().SetPosition({0, m.markers.front().y, -10});
  auto& cam = o.AddComponent<eng::Camera>();
  cam.backgroundColor = eng::Color::Hex(0x6CCB4E);
  o.AddComponent<CameraSize>();
  auto& mc = o.AddComponent<MapCamera>();
  mc.Camera = cam.ref<eng::Camera>();
  // The bounds come from the same layout as the backdrop, so the tiles below cover what the camera
  // may show.
  mc.Bounds = m.bounds;
  auto& leaves = o.AddComponent<FallingLeaves>();
  leaves.picture = Picture(w, "leaf");
  return cam;
}

void BuildBackdrop(eng::World& w, const MapLayout& m) {
  eng::Object& root = w.CreateObject("Backdrop");
  // A meadow picture is 2.56 units wide at scale 1, so a tile covers 3.84.
  const float tile = 2.56f * kTileScale;
  const eng::Rect b = m.bounds;
  int n = 0;
  // Tiles overlap by 0.01 so no seam opens between neighbours. The first row's lower edge lies 0.5
  // below the bounds, and rows are added until a tile's lower edge has passed the top; the columns
  // work the same way from 0.3 outside the left edge.
  for (float y = b.y + tile / 2 - 0.5f; y < b.y + b.h + tile / 2; y += tile - 0.01f)
    for (float x = b.x + tile / 2 - 0.3f; x < b.x + b.w + tile / 2; x += tile - 0.01f)
      Sprite(w, "Meadow" + std::to_string(n++), &root, "map_bg", {x, y, 0}, kTileScale, "Background", 0);
  for (std::size_t i = 0; i < m.rivers.size(); ++i) {
    for (float x = b.x - 0.5f; x < b.x + b.w + tile; x += tile - 0.01f)
      Sprite(w, "River", &root, "map_river", {x, m.rivers[i], 0}, kTileScale, "Background", 2);
    // The layout adds one bridge with each river, so the same index serves both lists.
    Sprite(w, "Bridge", &root, "map_bridge", {m.bridges[i].x, m.bridges[i].y, 0}, 1.3f, "Background", 3);
  }
  // The path: stones along the walk, leaving room round the markers and over the bridges.
  const WaypointPath path(m.waypoints);
  int k = 0;
  // Walks the path by distance, not by waypoint, so the stones stay evenly spaced through the
  // bends.
  for (float d = 0.5f; d < path.Length(); d += kStoneStep) {
    const eng::Vec2 p = path.PointAt(d);
    bool clear = true;
    // Squared lengths avoid a square root for each pair of stone and marker; stones closer than
    // 0.95 to a marker's centre are left out.
    for (eng::Vec2 mk : m.markers) clear = clear && (mk - p).SqrLength() > 0.95f * 0.95f;
    // Only the height counts here: a stone within 1.45 of a bridge's height is dropped whatever
    // its x.
    for (eng::Vec2 br : m.bridges) clear = clear && std::fabs(br.y - p.y) > 1.45f;
    // Skipped stones do not advance k, so the size and tilt patterns carry on unbroken after a
    // gap.
    if (!clear) continue;
    // Sizes cycle through 0.9, 1.0 and 1.1.
    eng::Object& s = Sprite(w, "Stone", &root, "map_stone", {p.x, p.y, 0}, 0.9f + 0.1f * float(k % 3), "Background", 4);
    // A repeatable scatter of whole degrees from -20 to 19: the first stones get -20, 17, 14 and
    // 11. The increment sits here because the size above needs the same k.
    s.transform().SetLocalRotation(float((k++ * 37) % 40) - 20);
  }
  for (const MapProp& prop : m.props) {
    const bool hill = prop.picture == "map_hill";
    // Hills use order 1 of the background, over the meadow at 0 and under rivers at 2, bridges at
    // 3 and stones at 4. Plants go to the Field layer and are created in the layout's order, from
    // the top of the map down.
    eng::Object& o = Sprite(w, prop.picture, &root, prop.picture, {prop.at.x, prop.at.y, 0}, prop.scale,
                            hill ? "Background" : "Field", hill ? 1 : 0);
    if (auto* sr = o.GetComponent<eng::SpriteRenderer>()) sr->flipX = prop.flip;
  }
}

// The big bear waits at the end of the path for the cubs.
void BuildHome(eng::World& w, const MapLayout& m) {
  // The shadow and bear use orders 1 and 2 of the Field layer, over the plants at 0.
  eng::Object& home = Child(w, "Home", nullptr, {m.home.x, m.home.y, 0});
  Sprite(w, "Shadow", &home, "shadow", {0, -1.15f, 0}, 3.2f, "Field", 1);
  Sprite(w, "Bear", &home, "bear", {0, 0, 0}, 1.05f, "Field", 2);
}

void BuildClouds(eng::World& w, const MapLayout& m) {
  eng::Object& root = w.CreateObject("Clouds");
  auto& drift = root.AddComponent<DriftingClouds>();
  const float half = m.bounds.w / 2;
  // The turning points lie 4 units outside the map on either side, so a cloud's centre is beyond
  // the bounds when it jumps across.
  drift.minX = -half - 4;
  drift.maxX = half + 4;
  int i = 0;
  for (float y = m.bounds.y + 5; y < m.bounds.y + m.bounds.h; y += 9.5f, ++i) {
    // Each cloud starts 7.3 units further right than the one below it, and the remainder folds
    // that back into the map's width, so the clouds do not line up in a column.
    const float x = -half + std::fmod(float(i) * 7.3f, 2 * half);
    eng::Object& c = Sprite(w, "Cloud", &root, "map_cloud", {x, y, 0}, 2.2f + 0.4f * float(i % 2), "Effects", 5);
    if (auto* sr = c.GetComponent<eng::SpriteRenderer>()) sr->color = eng::Color{1, 1, 1, 0.5f};
  }
}

// Builds one level's marker and hands MapLevel refs to the parts it may switch: the lock, the
// separate stars and the solid star rows. Within the Foreground layer the order is badge 0, number
// 1, lock 2, star slots and solid rows 3, lit stars 4.
MapLevel& BuildMarker(eng::World& w, int number, eng::Vec2 at, int waypoint) {
  eng::Object& o = Child(w, "Level" + std::to_string(number), nullptr, {at.x, at.y, 0});
  auto& level = o.AddComponent<MapLevel>();
  level.Number = number;
  level.PathWaypoint = waypoint;
  level.TouchRadius = kMarkerTouchRadius;
  o.AddComponent<TapTarget>().tapName = "level:" + std::to_string(number);  // `tap level:N` in a script
  Sprite(w, "Badge", &o, "marker_open", {}, kMarkerScale, "Foreground", 0);

  eng::Object& canvasObj = Child(w, "Number", &o);
  // At this scale the 160 by 120 canvas covers 1.6 by 1.2 world units, inside the badge's 1.79.
  canvasObj.transform().SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
  auto& canvas = canvasObj.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::WorldSpace;
  canvas.SetSortingLayer("Foreground");
  canvas.sortingOrder = 1;
  eng::RectOf(canvasObj).SetSizeDelta({160, 120});
  eng::Object& label = Child(w, "Text", &canvasObj);
  // Three-digit numbers, from 100 on, drop from size 52 to 40 to fit the same box.
  auto& text = BoldTextOn(label, std::to_string(number), number < 100 ? 52 : 40, {160, 120}, eng::TextAnchor::MiddleCenter);
  text.color = eng::Color::White();
  auto& outline = label.AddComponent<eng::Outline>();
  outline.effectColor = kInk;
  outline.effectDistance = {2.5f, -2.5f};

  level.Lock = Sprite(w, "Lock", &o, "marker_locked", {}, kMarkerScale, "Foreground", 2).ref();

  eng::Object& stars = Child(w, "StarsHoster", &o, {0, kStarsAbove, 0});
  // The middle star sits higher and is larger, and the outer ones lean by 18 degrees, which gives
  // the row an arched look.
  const eng::Vec3 spots[] = {{-0.56f, -0.1f, 0}, {0, 0.07f, 0}, {0.56f, -0.1f, 0}};
  const float tilt[] = {18, 0, -18};
  eng::Ref<eng::Object>* lit[] = {&level.Star1, &level.Star2, &level.Star3};
  for (int i = 0; i < 3; ++i) {
    const float s = i == 1 ? 0.44f : 0.36f;
    // The empty slot has the same place, size and tilt as the lit star over it, so hiding the star
    // uncovers the slot.
    Sprite(w, "Slot" + std::to_string(i + 1), &stars, "star_empty", spots[i], s, "Foreground", 3)
        .transform().SetLocalRotation(tilt[i]);
    eng::Object& star = Sprite(w, "Star" + std::to_string(i + 1), &stars, "star", spots[i], s, "Foreground", 4);
    star.transform().SetLocalRotation(tilt[i]);
    *lit[i] = star.ref();
  }
  level.StarsHoster = stars.ref();

  eng::Object& solid = Child(w, "SolidStarsHoster", &o, {0, kStarsAbove, 0});
  eng::Ref<eng::Object>* rows[] = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2, &level.SolidStars3};
  // Four pictures, one for each result from 0 to 3 stars, hence the inclusive limit.
  for (int i = 0; i <= 3; ++i)
    *rows[i] = Sprite(w, "SolidStars" + std::to_string(i), &solid, "marker_stars" + std::to_string(i), {}, 1.0f,
                      "Foreground", 3).ref();
  level.SolidStarsHoster = solid.ref();
  // The solid rows share the separate stars' position, so they start hidden to keep the two from
  // overlapping.
  solid.SetActive(false);

  // An empty child at the marker's own centre.
  level.PathPivot = Child(w, "PathPivot", &o).ref();
  return level;
}

// The cub is a child of the object that moves, so the mover carries the glow, shadow and picture
// together while the picture alone can hop.
WaypointsMover& BuildCharacter(eng::World& w, const MapLayout& m) {
  eng::Object& o = Child(w, "Character", nullptr, {m.markers.front().x, m.markers.front().y, 0});
  auto& mover = o.AddComponent<WaypointsMover>();
  // Uses the same waypoints as the stones in the backdrop, so the cub walks along the visible
  // path.
  mover.Path = WaypointPath(m.waypoints);
  mover.Speed = 4.5f;
  // Order -1 puts the glow behind the badge the cub stands on.
  eng::Object& glow = Sprite(w, "Glow", &o, "fx_glow", {0, 0, 0}, 3.2f, "Foreground", -1);
  if (auto* sr = glow.GetComponent<eng::SpriteRenderer>()) sr->color = eng::Color{1, 0.95f, 0.6f, 1};
  glow.AddComponent<MenuZoom>().amplitude = 0.08f;
  // The shadow lies 1.35 - 0.85 = 0.5 above the character's origin and stays put during a hop.
  Sprite(w, "Shadow", &o, "shadow", {0.05f, kCharacterLift - 0.85f, 0}, 1.6f, "Foreground", 5);
  // The hop is added to the already placed picture, so the resting position it stores includes the
  // lift. It must stay on a direct child of the mover's object, because it looks for the mover on
  // its parent only.
  Sprite(w, "Cub", &o, "cub", {0, kCharacterLift, 0}, kCharacterScale, "Foreground", 6).AddComponent<WalkHop>();
  return mover;
}

eng::Text& PanelText(eng::World& w, eng::Object& parent, std::string name, std::string text, int size,
                     eng::Vec2 at, eng::Vec2 box, eng::Color colour) {
  eng::Object& o = Child(w, std::move(name), &parent);
  auto& t = BoldTextOn(o, std::move(text), size, box, eng::TextAnchor::MiddleCenter);
  eng::RectOf(o).SetAnchoredPosition(at);
  t.color = colour;
  return t;
}

void BuildMenus(eng::World& w) {
  // The names of this object and the menu below are RegisterListInMap's own constants, so both
  // sides stay in step if one changes.
  eng::Object& menus = w.CreateObject(RegisterListInMap::kMenuManager);
  auto& canvas = menus.AddComponent<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.matchWidthOrHeight = 0;
  canvas.sortingOrder = 20;
  eng::RectOf(menus);

  eng::Object& menu = Child(w, RegisterListInMap::kCongratulationsMenu, &menus);
  eng::RectOf(menu).Stretch();
  auto& dim = ImageOn(menu, nullptr, {});
  // Stretched again after ImageOn, which is given an empty size, so the dimming covers the screen.
  eng::RectOf(menu).Stretch();
  dim.color = eng::Color{0.05f, 0.08f, 0.15f, 0.6f};
  dim.raycastTarget = true;  // the map underneath takes no taps

  eng::Object& panel = Child(w, "Panel", &menu);
  auto& frame = ImageOn(panel, Picture(w, "panel"), {440, 420});
  frame.type = eng::ImageType::Sliced;
  // The pulse is on the panel, so the ribbon, stars, texts and button breathe with it while the
  // dimming stays still.
  panel.AddComponent<MenuZoom>().amplitude = 0.02f;
  eng::Object& ribbon = Child(w, "Ribbon", &panel);
  ImageOn(ribbon, Picture(w, "ribbon"), {400, 100});
  eng::RectOf(ribbon).SetAnchoredPosition({0, 200});
  PanelText(w, ribbon, "Title", "Congratulations!", 30, {0, 10}, {380, 60}, eng::Color::White())
      .object().AddComponent<eng::Outline>().effectColor = kInk;
  for (int i = 0; i < 3; ++i) {
    eng::Object& star = Child(w, "Star" + std::to_string(i + 1), &panel);
    // The middle star is 96 across at height 100, the outer ones 76 at height 84, spaced 100
    // apart.
    ImageOn(star, Picture(w, "star"), {i == 1 ? 96.f : 76.f, i == 1 ? 96.f : 76.f});
    eng::RectOf(star).SetAnchoredPosition({float(i - 1) * 100, i == 1 ? 100.f : 84.f});
  }
  PanelText(w, panel, "Message", "You have rescued\nevery cub on the map!", 26, {0, -6}, {400, 90}, kInk)
      .horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  PanelText(w, panel, "More", "New levels are on their way.", 20, {0, -70}, {400, 40}, eng::Color::Hex(0x8A5A2E));

  eng::Object& ok = Child(w, "OK", &panel);
  auto& okImage = ImageOn(ok, Picture(w, "button_green"), {200, 80});
  okImage.type = eng::ImageType::Sliced;
  okImage.raycastTarget = true;
  eng::RectOf(ok).SetAnchoredPosition({0, -150});
  auto& button = ok.AddComponent<eng::Button>();
  PanelText(w, ok, "Label", "OK", 32, {0, 2}, {180, 60}, eng::Color::White())
      .object().AddComponent<eng::Outline>().effectColor = eng::Color::Hex(0x1F6A1A);
  auto menuRef = menu.ref();
  // Closing only deactivates the menu, so the same object can be shown again; the ref guards
  // against a menu that no longer exists.
  button.onClick.Subscribe(menuRef, [menuRef] { if (auto* m = menuRef.get()) m->SetActive(false); });
  // The menu is hidden only once it is complete, and stays hidden until something activates it.
  menu.SetActive(false);
  AddMenuHolder(w, menus, &menu);  // the back key's question
}

// The goods bar along the top: a heart with the lives count and the time to the next life
// ("Full" when none is missing), and the gems owned.
void BuildGoodsBar(eng::World& w) {
  eng::Object& bar = w.CreateObject("GoodsBar");
  auto& canvas = bar.AddComponent<eng::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.matchWidthOrHeight = 0;
  canvas.sortingOrder = 10;  // under the menus
  eng::RectOf(bar);

  // Pills hang from the middle of the top edge, 44 below it. Measured from the centre line, the
  // lives pill spans -245 to 5 and the gems pill 65 to 235, both inside the reference width's 270
  // to each side.
  auto pill = [&w, &bar](std::string name, float x, float width) -> eng::Object& {
    eng::Object& o = Child(w, std::move(name), &bar);
    auto& back = ImageOn(o, Picture(w, "panel"), {width, 56});
    back.type = eng::ImageType::Sliced;
    eng::RectTransform& r = eng::RectOf(o);
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetAnchoredPosition({x, -44});
    return o;
  };
  // BuildMapButtons looks this pill up as "GoodsBar/Lives"; under another name the life shop's
  // plus would not be built.
  eng::Object& lives = pill("Lives", -120, 250);
  eng::Object& heart = Child(w, "Heart", &lives);
  ImageOn(heart, Picture(w, "heart"), {64, 58});
  eng::RectOf(heart).SetAnchoredPosition({-100, 2});
  eng::Object& count = PanelText(w, heart, "Lifes", "0", 26, {0, 0}, {60, 40}, eng::Color::White()).object();
  count.AddComponent<eng::Outline>().effectColor = kInk;
  // No field is set on this Counter or on the gems' one, so the object's name and place are what
  // tell them apart here; keep both when restyling.
  count.AddComponent<Counter>();
  eng::Text& timer = PanelText(w, lives, "LifesTimer", "", 26, {28, 0}, {170, 40}, kInk);
  timer.object().AddComponent<LIFESAddCounter>();

  eng::Object& gems = pill("GemsBar", 150, 170);
  eng::Object& gem = Child(w, "Gem", &gems);
  ImageOn(gem, Picture(w, "gem"), {52, 52});
  eng::RectOf(gem).SetAnchoredPosition({-62, 2});
  PanelText(w, gems, "Gems", "0", 28, {18, 0}, {110, 40}, kInk).object().AddComponent<Counter>();
}

// Whether a panel of the panel manager shows: the map takes no taps under it.
bool AnyPanelOpen(const eng::World&) {
  const UiManager* panels = UiManager::Existing();
  // With no panel manager there can be no open panel, so the map keeps its taps.
  if (!panels) return false;
  // Relies on the numeric order of UiTag: a panel whose tag lies outside PlayMenu to MenuRetry
  // would not block the map.
  for (int tag = int(UiTag::PlayMenu); tag <= int(UiTag::MenuRetry); ++tag)
    if (const eng::Object* panel = panels->GetUi(UiTag(tag)); panel && panel->activeInHierarchy()) return true;
  return false;
}

void BuildMap(eng::World& w) {
  MapCamera::SetPanelOpenQuery(AnyPanelOpen);
  const int levels = CountLevels();
  // With no level files the layout still has one marker, so the camera and the cub have a starting
  // point although the loop below builds no MapLevel.
  const MapLayout m = BuildMapLayout(levels);
  eng::Camera& cam = BuildCamera(w, m);
  w.CreateObject("GameEvent").AddComponent<GameEvent>();
  BuildSoundPlayer(w);  // before the goods, which set its volume
  w.CreateObject("InitScript").AddComponent<InitScript>();
  BuildBackdrop(w, m);
  BuildHome(w, m);
  BuildClouds(w, m);
  // Level numbers start at 1 and markers at index 0. The waypoint equals the level number because
  // waypoint 0 is the trailhead: level 3 uses markers[2] and waypoint 3.
  for (int i = 0; i < levels; ++i) BuildMarker(w, i + 1, m.markers[std::size_t(i)], i + 1);
  WaypointsMover& mover = BuildCharacter(w, m);

  eng::Object& mapObj = w.CreateObject("LevelsMap");
  auto& map = mapObj.AddComponent<LevelsMap>();
  map.IsGenerated = true;
  map.Count = levels;
  // The mover and camera are passed as refs to objects built above, so those builders have to run
  // first.
  map.WaypointsMover = mover.ref<WaypointsMover>();
  map.MapCamera = cam.object().GetComponent<MapCamera>()->ref<MapCamera>();
  map.TranslationType = TranslationType::Walk;
  w.CreateObject("RegisterListInMap").AddComponent<RegisterListInMap>();
  w.CreateObject("MapLevelSelection").AddComponent<MapLevelSelection>();
  // The goods bar comes before the buttons, which attach the life shop's plus to it.
  BuildGoodsBar(w);
  BuildMapButtons(w);
  BuildMenus(w);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created until that scene is opened,
// as LevelEndToMap does after a level.
void RegisterMapScene() { eng::Scenes::Register(kMapScene, BuildMap); }

}  // namespace cub

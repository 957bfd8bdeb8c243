/*
 * Builds the bubble field and scrolls it. Start loads the level, lays out the cells, fills them
 * with bubbles from the map, has the neighbours connected and the bubbles bound to their cells,
 * and then tells the CreateOver handlers. The cells live in one list, squares, filled row by row
 * with columns entries each; the look-ups compute their index from that order, so cells may only
 * be appended a whole row at a time. Scrolling measures the lowest bubble, moves the cell
 * container to suit, and adds a row of cells when bubbles hang low.
 */
#include "field/creator_ball.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "field/ball.h"
#include "field/colors_dict.h"
#include "field/field_host.h"
#include "field/kinds_table.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/text.h"
#include "ui/lang.h"

namespace cub {
namespace {

const eng::ResetOnNewProcess kReset{"creatorBall", [] { creatorBall::Reset(); }};

constexpr float kBindRadius = 0.2f;        // a cell binds the bubble within this of its centre
constexpr float kBindWait = 0.5f;
constexpr float kScrollDelay = 0.1f;
constexpr float kLowestTarget = 0.2f;      // the lowest bubble ends at this height
constexpr float kHighBubble = -1.3f;       // bubbles above this count while the top border is high
constexpr float kTopBorderHigh = 5.0f;
constexpr float kLowBubble = -0.3f;        // bubbles below this count and add a row of cells
constexpr float kTopBorderFloor = 6.0f;    // moving down stops once the top border is this low
// Despite its name this is a duration in seconds that the elapsed time is divided by, so a larger
// value means a slower scroll.
constexpr float kScrollRateStart = 0.5f;
constexpr float kScrollRateGrowth = 1.5f;
constexpr const char* kLaunchDecor[] = {"kuma", "CanvasPot", "CanvasFwd"};

eng::Object* FindObject(eng::World& w, std::string_view name) { return w.Find(name); }

}  // namespace

int creatorBall::columns = 11;
int creatorBall::rows = 70;
eng::Event<> creatorBall::CreateOver;
eng::Ref<creatorBall> creatorBall::instance_;

// The 11 and 70 repeat the initial values above, so both places have to change together.
void creatorBall::Reset() {
  instance_.reset();
  CreateOver.Clear();
  columns = 11;
  rows = 70;
}

// ---- look-ups ----------------------------------------------------------------------------

Square* creatorBall::GetSquare(int row, int col) const {
  // Out-of-range coordinates give the nearest edge cell, not null, so a caller that needs a real
  // bounds check makes its own, as Ring does. Null comes back before the level's size is known or
  // when the index lies past the list. With 11 columns, row 2 and column 3 give index 11 * 2 + 3 =
  // 25.
  if (maxRows <= 0 || maxCols <= 0) return nullptr;
  row = std::clamp(row, 0, maxRows - 1);
  col = std::clamp(col, 0, maxCols - 1);
  const std::size_t i = std::size_t(columns * row + col);
  return i < squares.size() ? squares[i].get() : nullptr;
}

// Returns the cell itself together with its neighbours: up to 3 from its own row and 2 from each
// row beside it, 7 in all away from the edges.
std::vector<Square*> creatorBall::Ring(const Square& sq) const {
  std::vector<Square*> out;
  for (int r = sq.row - 1; r <= sq.row + 1; ++r) {
    if (r < 0 || r >= maxRows) continue;
    const std::size_t rowStart = std::size_t(columns * r);
    // The level may count more rows than have been made so far.
    if (rowStart >= squares.size()) continue;
    // A row has sq's parity exactly when its cells have sq's offset.
    const Square* first = squares[rowStart].get();
    const bool sameParity = first && first->offset == sq.offset;
    int from = sq.col - 1, to = sq.col + 1;
    // Rows are staggered by half a step of the pattern, so a neighbouring row touches the cell in
    // two columns. For column 5 these are 4 and 5 when the cell is unshifted, and 5 and 6 when it
    // is shifted.
    if (!sameParity) {
      if (sq.offset == 0) to = sq.col;
      else from = sq.col;
    }
    for (int c = from; c <= to; ++c) {
      if (c < 0 || c >= maxCols) continue;
      const std::size_t i = rowStart + std::size_t(c);
      if (i < squares.size())
        if (Square* s = squares[i].get()) out.push_back(s);
    }
  }
  return out;
}

std::vector<Square*> creatorBall::GetSquaresAround(const Square& sq, int radius) const {
  std::vector<Square*> result = Ring(sq);
  // Each pass adds the rings of the cells found so far, so 7 cells become 19 at radius 2 in the
  // open field. A radius of 0 or 1 gives the single ring.
  for (int i = 1; i < radius; ++i) {
    // The walk needs a copy because push_back on result may move its storage.
    const std::vector<Square*> copy = result;
    for (const Square* s : copy)
      for (Square* n : Ring(*s))
        if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
  }
  return result;
}

// The range leans left for an unshifted cell and right for a shifted one. It is not clamped:
// column 0 with radius 1 gives -1 to 0.
void creatorBall::InitRanges(const Square& sq, int radius) {
  if (sq.offset == 0) {
    firstCol = sq.col - radius;
    lastCol = sq.col;
  } else {
    firstCol = sq.col;
    lastCol = sq.col + radius;
  }
}

std::vector<Square*> creatorBall::GetSquares(eng::Vec2 section, eng::Vec2 origin, bool withEmpty) const {
  section.x = std::clamp(section.x, 0.f, float(maxCols));
  section.y = std::clamp(section.y, 0.f, float(maxRows));
  // The walk runs from origin towards section, backwards when section is the smaller. Fractions
  // are cut off by the conversion to int, and only section is clamped here.
  GetSquaresParameters rowRange{int(origin.y), int(section.y), section.y < origin.y ? -1 : 1};
  GetSquaresParameters colRange{int(origin.x), int(section.x), section.x < origin.x ? -1 : 1};
  std::vector<Square*> out;
  for (int r = rowRange.start; rowRange.GetEnd(r, rowRange.max); r += rowRange.step) {
    for (int c = colRange.start; colRange.GetEnd(c, colRange.max); c += colRange.step) {
      Square* sq = GetSquare(r, c);
      if (!sq) continue;
      // An empty cell is replaced by its left neighbour if that holds a bubble; otherwise the
      // empty cell itself goes in. Callers therefore still have to test Busy(), and may meet the
      // same cell twice.
      if (!sq->Busy() && !withEmpty) {
        Square* left = GetSquare(r, c - 1);
        if (left && left->Busy()) sq = left;
      }
      out.push_back(sq);
    }
  }
  return out;
}

void creatorBall::EnableGridCollidersAroundSquare(const Square& sq) {
  for (Square* s : GetSquaresAround(sq, 1)) s->SetColliderEnabled(true);
}

void creatorBall::OnGridColliders() {
  for (auto& s : squares)
    if (Square* sq = s.get()) sq->SetColliderEnabled(true);
}

void creatorBall::OffGridColliders() {
  // Row 0 keeps its boxes, so a bubble arriving at the top finds a cell there without any box
  // being switched on first.
  for (auto& s : squares)
    if (Square* sq = s.get(); sq && sq->row > 0) sq->SetColliderEnabled(false);
}

// ---- bubbles ------------------------------------------------------------------------------

ItemColor creatorBall::GetRandomColor() const {
  return DrawColor(LevelData::colorsDict).value_or(ItemColor::BLUE);
}

const ItemKind* creatorBall::GetItemKindByColor(ItemColor color) const {
  return LevelEditorBase::FindSimple(color);
}

// Makes one bubble, for the field or for the launcher, and returns null when there is no matching
// kind, the template cannot be made or it has no Ball.
Ball* creatorBall::createBall(eng::Vec3 position, ItemColor color, bool newball, int row, const ItemKind* kind) {
  if (!newball && color == ItemColor::random) {
    color = GetRandomColor();
  } else if (newball) {
    // A launcher bubble prefers the colours still in play, then the level's. The colour passed in
    // counts only when both are empty, with BLUE standing in for random.
    auto drawn = DrawColor(FieldHost::colorsDict);
    if (!drawn) drawn = DrawColor(LevelData::colorsDict);
    if (drawn) color = *drawn;
    else if (color == ItemColor::random) color = ItemColor::BLUE;
  }

  const ItemKind* k = kind;
  // A given kind wins over the colour, except a plain kind of random colour, which is swapped for
  // the plain kind of the colour chosen above.
  if (!k || (k->itemType == ItemTypes::Simple && k->color == ItemColor::random)) k = GetItemKindByColor(color);
  if (!k) {
    eng::Log::Error("No plain bubble kind of colour {} in the kinds table", ToString(color));
    return nullptr;
  }

  // Made right at its place (not at the builder and then moved): colliders enter the physics
  // where they are created, and the binding pass looks for them there in the same frame.
  eng::Object* o = world().Instantiate(ball, position, transform().rotation(), Meshes.get());
  if (!o) return nullptr;
  o->transform().SetPosition({position.x, position.y, o->transform().position().z});
  Ball* b = o->GetComponent<Ball>();
  if (!b) {
    eng::Log::Error("The bubble template \"{}\" has no Ball component", ball);
    world().Destroy(*o);
    return nullptr;
  }

  b->SetItemKind(*k);
  if (k->itemType == ItemTypes::Extra) b->SetPower(k->powerUp);
  // This tag keeps the bubble out of the hit wobble, as PlayHitAnimCor stops at once for it. It
  // also replaces the template's tag, so the count below leaves this bubble out.
  if (k->itemType == ItemTypes::Rotation) o->SetTag("centerball");
  b->AddPrefab();
  // The name counts the bubbles tagged "Ball", this one included. While the field is filled
  // the count goes up by the bubbles made (only the bubble template carries the tag), which
  // spares a search of every object per bubble.
  std::size_t tagged = 0;
  if (taggedBalls_) {
    if (o->CompareTag("Ball") && o->activeInHierarchy()) ++*taggedBalls_;
    tagged = *taggedBalls_;
  } else {
    tagged = world().FindGameObjectsWithTag("Ball").size();
  }
  o->SetName(o->name() + std::to_string(tagged));
  b->SetupBall(newball, row, k);
  return b;
}

void creatorBall::LoadMap(const std::array<std::int32_t, LevelData::kColumns * LevelData::kRows>& cells) {
  const auto& items = LevelEditorBase::items();
  taggedBalls_ = world().FindGameObjectsWithTag("Ball").size();
  for (int r = 0; r < LevelData::kRows; ++r) {
    for (int c = 0; c < LevelData::kColumns; ++c) {
      const std::int32_t v = cells[std::size_t(c + LevelData::kColumns * r)];
      // A map value is an index into the kinds table. Values below 1 leave the cell empty, and
      // values past the table's end are skipped.
      if (v < 1 || std::size_t(v) >= items.size()) continue;
      Square* sq = GetSquare(r, c);
      if (!sq) continue;
      const ItemKind& k = items[std::size_t(v)];
      createBall(sq->transform().position(), k.color, false, r, &k);
    }
  }
  // The running count holds only while the field is being filled. Bubbles made later must be
  // counted afresh, since others may have gone by then.
  taggedBalls_.reset();
}

// ---- cells --------------------------------------------------------------------------------

creatorBall::CellLayout creatorBall::LayOutCells() {
  CellLayout l;
  l.container = FindObject(world(), "-Meshes");
  // Cells are laid out from the builder's place in the container's space, so rows added after
  // the field has scrolled line up with the first ones.
  l.origin = transform().position();
  if (l.container) l.origin = l.container->transform().InverseTransformPoint(l.origin);
  return l;
}

// Odd rows are shifted right by offsetStep and rows grow downwards: row 3, column 2 lies at
// origin.x + 2 * cellScale.x + offsetStep and origin.y - 3 * cellScale.y.
Square* creatorBall::MakeCell(int r, int c, const CellLayout& layout, bool contactBox) {
  eng::Object* container = layout.container;
  const eng::Vec3& origin = layout.origin;
  const float offset = (r % 2 != 0) ? offsetStep : 0.f;
  const eng::Vec3 local{origin.x + cellScale.x * float(c) + offset, origin.y - cellScale.y * float(r), 0};
  const eng::Vec3 worldPos = container ? container->transform().TransformPoint(local) : local;
  // A cell made with its contact box off has it off before it wakes, so the box does not enter
  // the physics only to leave it again.
  static const std::function<void(eng::Object&)> kBoxOff = [](eng::Object& cell) {
    if (auto* box = cell.GetComponent<eng::BoxCollider2D>()) box->SetEnabled(false);
  };
  eng::Object* o = contactBox ? world().Instantiate(thePrefab, worldPos, 0, container)
                              : world().Instantiate(thePrefab, worldPos, 0, container, kBoxOff);
  if (!o) return nullptr;
  o->transform().SetLocalPosition(local);
  o->transform().SetLocalScale(cellScale);
  o->SetTag("Mesh");
  o->SetLayer(eng::layers::kMesh);
  Square* sq = o->GetComponent<Square>();
  if (!sq) sq = &o->AddComponent<Square>();
  sq->offset = offset;
  sq->row = r;
  sq->col = c;
  // The place in this list is the cell's address for GetSquare, so calls must come in row order,
  // with columns running from 0 upwards.
  squares.push_back(sq->ref<Square>());
  return sq;
}

void creatorBall::CreateMesh() {
  const CellLayout layout = LayOutCells();
  squares.reserve(squares.size() + std::size_t((rows + 1) * columns));
  // The end is inclusive, so the default 70 makes 71 rows, or 781 cells, which matches the reserve
  // above.
  for (int r = 0; r <= rows; ++r) {
    // Only the top row's boxes stay on (OffGridColliders): the others are made switched off.
    for (int c = 0; c < columns; ++c) MakeCell(r, c, layout, r == 0);
    lastRow = r;
  }
  OffGridColliders();
}

void creatorBall::AddMesh() {
  const CellLayout layout = LayOutCells();
  const int r = lastRow + 1;
  // Unlike the first rows, these cells start with their boxes on, until the next OffGridColliders.
  for (int c = 0; c < columns; ++c) MakeCell(r, c, layout, true);
  lastRow = r;
}

// ---- building ----------------------------------------------------------------------------

void creatorBall::Awake() {
  // The kinds table is read from the assets the first time it is needed; reading it while the
  // scene comes up keeps that work out of the frame that builds the field.
  LevelEditorBase::items();
}

void creatorBall::Start() {
  // A second builder removes itself and leaves the running one registered.
  if (instance_ && instance_.get() != this) {
    world().Destroy(object());
    return;
  }
  instance_ = ref<creatorBall>();
  ball = ball_hd;
  if (eng::Object* m = FindObject(world(), "-Ball")) Meshes = m->ref();

  // The callback has to set the size before LoadMap runs, because GetSquare returns null while
  // maxRows or maxCols is 0.
  const LevelLoadResult loaded = LevelData::LoadLevel([this](int levelRows, int levelCols) {
    maxRows = levelRows;
    maxCols = levelCols;
  });
  if (auto* host = FieldHost::Current(); host && loaded.level > 0) host->currentLevel = loaded.level;
  if (!loaded) {
    loadError = loaded.error;
    ShowLoadError();
    CreateOver.Clear();  // no field will be ready: this scene's handlers must not reach the next
    return;              // no field: nothing half-built
  }

  // The scroll waits 0.1 s before it looks at any bubble, and the rest of Start has filled the
  // field by then.
  StartSequence(MoveUpDownCor());
  CreateMesh();
  map = LevelData::map;
  LoadMap(map);
  if (auto* host = FieldHost::Current()) host->ConnectNearBallsGlobal();
  StartSequence(getBallsForMesh());
  if (!CreateOver.Empty()) CreateOver.Invoke();
  // Handlers serve for one field only and must be added again for the next.
  CreateOver.Clear();
}

void creatorBall::OnDestroy() {
  // A surplus builder being destroyed must not clear the entry of the one still running.
  if (instance_.get() == this || !instance_) instance_.reset();
}

void creatorBall::ShowLoadError() {
  eng::Log::Error("The field was not built: {}", loadError);
  eng::Object* panel = errorPanel.get();
  if (!panel) return;
  if (auto* text = panel->GetComponentInChildren<eng::Text>(true))
    text->text = Tr("This level cannot be played.") + "\n" + loadError;
  panel->SetActive(true);
}

// Calls fn for each pair of a cell and a bubble collider within radius of its centre, so one cell
// can be reported several times with different bubbles.
void creatorBall::ForEachBubbleAtCells(eng::World& w, float radius, const std::function<void(Square&, Ball&)>& fn) {
  eng::PhysicsWorld& physics = eng::PhysicsWorld::Install(w);  // once, not per cell
  for (eng::Object* cell : w.FindGameObjectsWithTag("Mesh")) {
    Square* sq = cell->GetComponent<Square>();
    if (!sq) continue;
    for (eng::Collider2D* c :
         physics.OverlapCircleAll(cell->transform().position(), radius, eng::Layers::Mask(eng::layers::kBall)))
      if (Ball* b = c->object().GetComponent<Ball>()) fn(*sq, *b);
  }
}

eng::Co creatorBall::getBallsForMesh() {
  ForEachBubbleAtCells(world(), kBindRadius, [](Square& sq, Ball& b) { sq.SetBusy(&b); });  // the last one wins
  co_await eng::Seconds(kBindWait);
}

// ---- scrolling ----------------------------------------------------------------------------

void creatorBall::MoveLevelDown() { StartSequence(MoveUpDownCor()); }

// Scrolls so that the lowest counted bubble ends at height 0.2. levelMoving stays true from the
// end of the short delay until the scroll is over, even if nothing needs to move.
eng::Co creatorBall::MoveUpDownCor() {
  co_await eng::Seconds(kScrollDelay);
  levelMoving = true;
  if (auto* host = FieldHost::Current()) host->BlockGame(ItemColor::BLUE);

  eng::Object* container = FindObject(world(), "-Meshes");
  eng::Object* topBorder = FindObject(world(), "TopBorder");
  auto topHeight = [&] { return topBorder ? topBorder->transform().position().y : 0.f; };

  float lowest = std::numeric_limits<float>::infinity();
  bool collected = false, low = false;
  if (eng::Object* balls = Meshes.get()) {
    const float top = topHeight();
    for (eng::Transform* t : balls->transform().children()) {
      Ball* b = t->object().GetComponent<Ball>();
      if (!b || b->IsDestroyed() || b->Destroyed()) continue;
      const float y = t->position().y;
      // With the top border above 5, bubbles above -1.3 count, which lets a short field come down;
      // bubbles below -0.3 that fail this test count as low. With the border at 4, a field whose
      // lowest bubble is at 1.2 stays put.
      if (y > kHighBubble && top > kTopBorderHigh) {
        collected = true;
      } else if (y < kLowBubble) {
        collected = true;
        low = true;
      } else {
        continue;
      }
      lowest = std::min(lowest, y);
    }
  }

  if (collected && container) {
    if (low) AddMesh();
    // Positive moves the field up, negative down: a lowest bubble at -2 gives 2.2, one at 1.2
    // gives -1.
    const float d = kLowestTarget - lowest;
    const eng::Vec3 start = container->transform().position();
    struct Decor { eng::Ref<eng::Object> obj; eng::Vec3 place; };
    std::vector<Decor> decor;
    // On the first upward scroll the launcher scenery is lowered by d beforehand and rises with
    // the field, so it lands exactly on its own place when moved reaches d.
    if (firstMove && d >= 0) {
      for (const char* name : kLaunchDecor)
        if (eng::Object* o = FindObject(world(), name)) {
          const eng::Vec3 place = o->transform().position();
          o->transform().SetPosition({place.x, place.y - d, place.z});
          decor.push_back({o->ref(), place});
        }
    }
    const double startTime = world().time().time;
    float rate = kScrollRateStart;
    for (;;) {
      co_await eng::NextFrame();
      // The duration grows while the scroll runs, which makes it slow down towards the end. After
      // 0.5 s it is about 0.83, so p is 0.6; after 1.5 s it is 1.5, so p reaches 1 and the scroll
      // ends.
      rate += world().time().deltaTime / kScrollRateGrowth;
      const float p = float(world().time().time - startTime) / rate;
      // The cap keeps a long last frame from carrying the field past its goal.
      const float moved = d * std::min(p, 1.f);
      // Looked up again each frame, because the container may have gone during the wait.
      if (eng::Object* c = FindObject(world(), "-Meshes")) c->transform().SetPosition({start.x, start.y + moved, start.z});
      for (auto& dec : decor)
        if (eng::Object* o = dec.obj.get()) o->transform().SetPosition({dec.place.x, dec.place.y - d + moved, dec.place.z});
      // A downward scroll can stop short of its goal here, so the top border does not keep
      // sinking.
      if (d < 0 && topHeight() <= kTopBorderFloor) break;
      if (p >= 1) break;
    }
  }

  levelMoving = false;
  // Reached even when nothing scrolled, so the opening moves on to the banner either way. Clearing
  // firstMove here keeps later scrolls from lowering the scenery.
  if (GameEvent::GameStatus() == GameState::WaitForPopup) {
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    firstMove = false;
  }
}

}  // namespace cub

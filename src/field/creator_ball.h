#pragma once
// The grid builder (`creatorBall`): builds the offset grid of cells at level start, fills it
// from the level's cell table, binds bubbles to cells, answers row/column and neighbourhood
// queries, and scrolls the whole field so that the lowest bubbles stay in reach of the launcher.
//
// Cell (r, c) sits inside the field container "-Meshes" at x = X0 + 0.67 c (+ offsetStep on odd
// rows), y = Y0 - 0.58 r, where (X0, Y0) is the builder's own position. The neighbours of (r, c)
// are c - 1 and c + 1 in its row and, in rows r - 1 and r + 1, columns c - 1 and c for an even
// row, c and c + 1 for an odd row.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field/field_templates.h"
#include "field/item_enums.h"
#include "field/level_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
class World;
}

namespace cub {

class Ball;
class Square;
struct ItemKind;

/// One range of GetSquares: from start towards max by step (+1 or -1), both ends included.
struct GetSquaresParameters {
  int start = 0, max = 0, step = 1;
  /// Whether a has not yet passed the end: a <= max for step +1, a >= max for step -1.
  bool GetEnd(int a, int max_) const { return step > 0 ? a <= max_ : a >= max_; }
};

class creatorBall : public eng::Component {
 public:
  /// The grid builder of the current scene, or null.
  static creatorBall* Instance() { return instance_.get(); }
  static int columns;  // 11 cells per row
  static int rows;     // 70 rows in the level's cell table; the grid starts with rows + 1
  /// Raised once when the field has been built, then emptied (handlers run once per level).
  static eng::Event<> CreateOver;

  // Scene values.
  std::string ball_hd = kBallTemplate;   // bubble template path; `ball` is set from it at start
  std::string ball;
  std::string thePrefab = kCellTemplate;  // cell template path
  eng::Vec3 cellScale{0.67f, 0.58f, 1};  // scale given to every cell; also the cell spacing
  float offsetStep = 0.33f;              // horizontal shift of odd rows

  eng::Ref<eng::Object> Meshes;          // the bubbles' container "-Ball"
  std::vector<eng::Ref<Square>> squares;  // row by row, columns 0..10: (r, c) is 11 r + c
  std::array<std::int32_t, LevelData::kColumns * LevelData::kRows> map{};  // cell table as loaded
  int maxCols = 0, maxRows = 0;  // grid size from the level, the bounds of the look-ups
  int lastRow = 0;               // lowest row of cells created so far
  bool levelMoving = false;      // true while the field scrolls
  bool firstMove = true;         // until the first scroll has ended in WaitForPopup
  int firstCol = 0, lastCol = 0; // scratch range of the last InitRanges
  std::string loadError;         // why the level could not be built; empty when it was
  eng::Ref<eng::Object> errorPanel;  // scene: shown with loadError in its text when the level fails

  /// The cell at (row, col), both clamped into the level's grid; null before the grid exists.
  Square* GetSquare(int row, int col) const;
  /// The 1-ring of sq (rows top to bottom, columns left to right), grown radius - 1 times.
  std::vector<Square*> GetSquaresAround(const Square& sq, int radius) const;
  /// firstCol/lastCol = (col - radius, col) on an even row, (col, col + radius) on an odd one.
  void InitRanges(const Square& sq, int radius);
  /// Cells of the rectangle from origin to section (x a column, y a row), row by row; an empty
  /// cell is replaced by its left neighbour when that holds a bubble, unless withEmpty.
  std::vector<Square*> GetSquares(eng::Vec2 section, eng::Vec2 origin, bool withEmpty) const;
  /// Enables the contact box of every cell in the 1-ring of sq.
  void EnableGridCollidersAroundSquare(const Square& sq);
  /// Disables the contact box of every cell below row 0.
  void OffGridColliders();
  // A snapping search that finds no enabled free cell must not run for ever
  /// Enables the contact box of every cell (the snapping search's last resort).
  void OnGridColliders();

  /// Makes a bubble at position (its x and y; depth of the template) under "-Ball". A launcher
  /// bubble (newball) always takes a colour in play (or a level colour); a field bubble of
  /// colour `random` takes a level colour. kind null: the first Simple kind of the colour.
  Ball* createBall(eng::Vec3 position, ItemColor color, bool newball, int row, const ItemKind* kind);
  /// A colour drawn uniformly from the level's colours (BLUE when the level has none).
  ItemColor GetRandomColor() const;
  /// The first Simple kind of the colour, or null.
  const ItemKind* GetItemKindByColor(ItemColor color) const;

  /// Starts a scroll run; called after each shot has been resolved.
  void MoveLevelDown();
  /// Places the level's bubbles from the cell table.
  void LoadMap(const std::array<std::int32_t, LevelData::kColumns * LevelData::kRows>& cells);
  /// Creates rows 0..rows of cells, then OffGridColliders.
  void CreateMesh();
  /// Adds one row of cells below lastRow.
  void AddMesh();

  /// Reads the bubble kinds table (if not yet read).
  void Awake() override;
  /// Builds the field (load, first scroll, cells, bubbles, neighbours, binding, CreateOver).
  void Start() override;
  void OnDestroy() override;

  /// Calls fn for every cell (object tagged "Mesh") and each bubble collider on layer 9 within
  /// radius of the cell's centre, in query order (the binding passes).
  static void ForEachBubbleAtCells(eng::World& world, float radius, const std::function<void(Square&, Ball&)>& fn);

  /// Forgets the instance and empties CreateOver, as at process start (tests).
  static void Reset();

 private:
  /// The scroll run: waits 0.1 s, moves "-Meshes" so the lowest bubble ends at height 0.2.
  eng::Co MoveUpDownCor();
  /// Binds every cell to the bubble within 0.2 of its centre, then waits 0.5 s.
  eng::Co getBallsForMesh();
  /// Where cells go: the container "-Meshes" and the builder's place in its space.
  struct CellLayout {
    eng::Object* container = nullptr;
    eng::Vec3 origin;
  };
  CellLayout LayOutCells();
  /// The cell (r, c), its contact box on or off from the start.
  Square* MakeCell(int r, int c, const CellLayout& layout, bool contactBox);
  /// The 1-ring of sq: itself and its neighbours inside the grid.
  std::vector<Square*> Ring(const Square& sq) const;
  void ShowLoadError();

  /// While LoadMap fills the field: the objects tagged "Ball" so far, for the bubbles' names.
  std::optional<std::size_t> taggedBalls_;

  static eng::Ref<creatorBall> instance_;
};

}  // namespace cub

#pragma once
// A snapshot of the field as the bot reasons about it: the grid's cells with what sits in
// them, the neighbourhood of the offset grid, and what a bubble of a colour placed in a cell
// would pop (its same-coloured group of three or more, plus the power-up bubbles it sets off)
// and drop (what no longer hangs from row 0 once those are gone).
//
// The bot asks Place for hundreds of candidates a decision, so the model is compact: the
// neighbour table is computed once per snapshot (six slots a cell), and Place works on marks in
// scratch arrays kept between calls instead of copying the cells.
#include <array>
#include <cstdint>
#include <vector>

#include "field/item_enums.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace cub {

class Square;
class Ball;
class creatorBall;

class FieldModel {
 public:
  struct Cell {
    int row = 0, col = 0;
    eng::Vec2 pos;
    eng::Ref<Square> square;
    bool occupied = false;
    ItemColor color{};
    ItemTypes type = ItemTypes::Simple;
    Powerups power = Powerups::NONE;
  };
  struct Outcome {
    int popped = 0;    // burst by the match or by power-ups set off
    int dropped = 0;   // cut off from the top and falling
    int cubs = 0;      // cub bubbles among both
    int sameNeighbours = 0;  // bubbles of the shot's colour touching the landing cell
    int powerUps = 0;  // power-up bubbles set off
  };

  /// Reads the grid builder's cells.
  static FieldModel Snapshot(const creatorBall& grid);

  const std::vector<Cell>& cells() const { return cells_; }
  /// The cell index at (row, col), or -1.
  int IndexOf(int row, int col) const;
  /// The cell index of a square, or -1.
  int IndexOf(const Square* sq) const;
  /// Indices of the grid neighbours of cell i (same row c - 1, c + 1; the rows above and below:
  /// c - 1, c on an even row, c, c + 1 on an odd one).
  std::vector<int> Neighbours(int i) const;
  /// What placing a plain bubble of `color` in the empty cell `landing` does.
  Outcome Place(int landing, ItemColor color) const;
  /// Cubs still in the field.
  int CubsLeft() const;
  /// Where the cubs still in the field are, in cell order.
  const std::vector<eng::Vec2>& cubPositions() const { return cubPositions_; }
  /// Indices of the cells of row 0, ascending.
  const std::vector<int>& topRow() const { return topRow_; }

 private:
  static constexpr int kNone = -1;
  using NeighbourSlots = std::array<int, 6>;  // in Neighbours' order, kNone for a missing one
  void BuildTables();
  bool Occupied(int k, int landing) const;
  void Ring(int i, int radius, std::vector<int>& out) const;
  /// A fresh stamp for the scratch marks: a mark equal to it is set.
  std::uint32_t NewStamp() const;

  std::vector<Cell> cells_;
  std::vector<int> index_;  // row * kColumns + col -> cell, -1 for none
  std::vector<NeighbourSlots> neighbours_;
  std::vector<eng::Vec2> cubPositions_;
  std::vector<int> topRow_;
  int rows_ = 0;
  int loose_ = 0;  // bubbles that hang from nothing as the field stands (none once it settles)
  // Scratch for Place (one model is used by one thread).
  mutable std::vector<std::uint32_t> inGroup_, gone_, held_;
  mutable std::vector<int> group_, queue_, blast_;
  mutable std::uint32_t stamp_ = 0;
};

}  // namespace cub

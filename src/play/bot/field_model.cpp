/*
 * Copies the live grid into a flat list of cells with lookup tables, then answers what a bubble
 * placed in an empty cell would pop and drop, without touching the field itself. Snapshot fills
 * the cells and ends with BuildTables, whose neighbour slots, row 0 list and loose count Place
 * depends on. Place floods through those tables twice, once for the colour group and once for what
 * still hangs. Its marks live in scratch arrays, where a mark counts only if it equals the current
 * call's stamp, so nothing is cleared between calls.
 */
#include "play/bot/field_model.h"

#include <algorithm>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "platform/core/transform.h"

namespace cub {
namespace {
constexpr int kColumns = LevelData::kColumns;

// Only plain and cub bubbles join a colour group; an item of another type is passed over even when
// its colour is the same.
bool Matches(const FieldModel::Cell& c, ItemColor color) {
  return c.occupied && c.color == color && (c.type == ItemTypes::Simple || c.type == ItemTypes::Cub);
}
}  // namespace

FieldModel FieldModel::Snapshot(const creatorBall& grid) {
  FieldModel m;
  for (const auto& ref : grid.squares) {
    const Square* sq = ref.get();
    if (!sq) continue;
    Cell c;
    c.row = sq->row;
    c.col = sq->col;
    c.pos = sq->transform().position();
    c.square = ref;
    const Ball* b = sq->Busy();
    // A bubble that is falling or being destroyed leaves its cell empty here, so the cell can be a
    // landing place and holds nothing up.
    if (b && !b->falling && !b->Destroyed() && !b->_destroyStarted && b->itemKind()) {
      c.occupied = true;
      c.color = b->itemKind()->color;
      c.type = b->itemKind()->itemType;
      c.power = b->PowerUp();
    }
    m.rows_ = std::max(m.rows_, c.row + 1);
    m.cells_.push_back(c);
  }
  m.BuildTables();
  return m;
}

void FieldModel::BuildTables() {
  // Cells without a square keep kNone, so IndexOf gives -1 for a hole in the grid just as for a
  // place outside it.
  index_.assign(std::size_t(rows_ * kColumns), kNone);
  for (int i = 0; i < int(cells_.size()); ++i) {
    const Cell& c = cells_[std::size_t(i)];
    if (c.col >= 0 && c.col < kColumns && c.row >= 0) index_[std::size_t(c.row * kColumns + c.col)] = i;
  }
  neighbours_.assign(cells_.size(), {});
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell& c = cells_[i];
    // Cell (2, 4) is on an even row, so it touches columns 3 and 4 in the rows above and below;
    // cell (3, 4) touches columns 4 and 5.
    const int shift = c.row % 2 == 0 ? -1 : 0;  // the rows above and below start here
    neighbours_[i] = {IndexOf(c.row, c.col - 1),         IndexOf(c.row, c.col + 1),
                      IndexOf(c.row - 1, c.col + shift), IndexOf(c.row - 1, c.col + shift + 1),
                      IndexOf(c.row + 1, c.col + shift), IndexOf(c.row + 1, c.col + shift + 1)};
    if (c.occupied && c.type == ItemTypes::Cub) cubPositions_.push_back(c.pos);
    if (c.row == 0) topRow_.push_back(int(i));
  }
  const std::size_t n = cells_.size();
  inGroup_.assign(n, 0);
  gone_.assign(n, 0);
  held_.assign(n, 0);
  // The bubbles that hang from row 0 as the field stands.
  const std::uint32_t mark = NewStamp();
  // The queue grows while it is being read, so the flood below walks it by index; iterators would
  // be invalidated by push_back.
  queue_.clear();
  for (int k : topRow_)
    if (cells_[std::size_t(k)].occupied) {
      held_[std::size_t(k)] = mark;
      queue_.push_back(k);
    }
  for (std::size_t q = 0; q < queue_.size(); ++q)
    for (int m : neighbours_[std::size_t(queue_[q])])
      if (m != kNone && held_[std::size_t(m)] != mark && cells_[std::size_t(m)].occupied) {
        held_[std::size_t(m)] = mark;
        queue_.push_back(m);
      }
  loose_ = 0;
  // Each occupied cell the flood did not reach adds one; a count above zero makes Place skip its
  // shortcut.
  for (std::size_t k = 0; k < n; ++k) loose_ += cells_[k].occupied && held_[k] != mark;
}

// The range check lets BuildTables ask for neighbours beyond the edges and simply store -1 for
// them.
int FieldModel::IndexOf(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= kColumns) return -1;
  return index_[std::size_t(row * kColumns + col)];
}

int FieldModel::IndexOf(const Square* sq) const {
  return sq ? IndexOf(sq->row, sq->col) : -1;
}

std::vector<int> FieldModel::Neighbours(int i) const {
  std::vector<int> out;
  for (int j : neighbours_[std::size_t(i)])
    if (j != kNone) out.push_back(j);
  return out;
}

// Spreads outwards one ring per step and appends the centre as well, whether or not the cells are
// occupied; callers filter. Away from the edges, radius 1 gives 7 cells and radius 2 gives 19.
void FieldModel::Ring(int i, int radius, std::vector<int>& out) const {
  out.push_back(i);
  std::vector<bool> seen(cells_.size(), false);
  seen[std::size_t(i)] = true;
  std::vector<int> frontier{i}, next;
  for (int step = 0; step < radius; ++step) {
    next.clear();
    for (int f : frontier)
      for (int n : neighbours_[std::size_t(f)])
        if (n != kNone && !seen[std::size_t(n)]) {
          seen[std::size_t(n)] = true;
          out.push_back(n);
          next.push_back(n);
        }
    frontier.swap(next);
  }
}

int FieldModel::CubsLeft() const { return int(cubPositions_.size()); }

std::uint32_t FieldModel::NewStamp() const {
  // The arrays start at 0, so a stamp of 0 would read as every cell marked. After a wrap, old
  // marks could also equal new stamps, hence the clearing and the restart at 1.
  if (++stamp_ == 0) {  // wrapped: clear every mark once
    std::fill(inGroup_.begin(), inGroup_.end(), 0);
    std::fill(gone_.begin(), gone_.end(), 0);
    std::fill(held_.begin(), held_.end(), 0);
    stamp_ = 1;
  }
  return stamp_;
}

// Occupied as it would be with the landing cell filled.
bool FieldModel::Occupied(int k, int landing) const { return k == landing || cells_[std::size_t(k)].occupied; }

FieldModel::Outcome FieldModel::Place(int landing, ItemColor color) const {
  Outcome out;
  // A negative or occupied landing cell gives an outcome of zeros; any other index must be below
  // the number of cells.
  if (landing < 0 || cells_[std::size_t(landing)].occupied) return out;
  // The placed bubble: a plain one of `color` in the landing cell (the cells are not copied;
  // `at` reads the landing cell as filled).
  Cell placed = cells_[std::size_t(landing)];
  placed.occupied = true;
  placed.color = color;
  placed.type = ItemTypes::Simple;
  placed.power = Powerups::NONE;
  // Code that needs a cell's contents after this point has to go through at or Occupied, since
  // cells_ still shows the landing cell as empty.
  auto at = [&](int k) -> const Cell& { return k == landing ? placed : cells_[std::size_t(k)]; };
  const std::uint32_t mark = NewStamp();
  const auto& around = neighbours_[std::size_t(landing)];

  // The same-coloured group through the placed bubble.
  group_.assign(1, landing);
  inGroup_[std::size_t(landing)] = mark;
  for (std::size_t k = 0; k < group_.size(); ++k)
    for (int n : neighbours_[std::size_t(group_[k])])
      if (n != kNone && inGroup_[std::size_t(n)] != mark && Matches(at(n), color)) {
        inGroup_[std::size_t(n)] = mark;
        group_.push_back(n);
      }
  // Counts direct contacts only: one matching neighbour with two more behind it gives 1 here,
  // although the group has 4 bubbles.
  for (int n : around)
    if (n != kNone && Matches(at(n), color)) ++out.sameNeighbours;
  // The mark makes repeated pops harmless, so a bubble in both the group and a blast, or in two
  // blasts, is counted once.
  auto pop = [&](int k) {
    if (gone_[std::size_t(k)] == mark) return;
    gone_[std::size_t(k)] = mark;
    ++out.popped;
    if (at(k).type == ItemTypes::Cub) ++out.cubs;
  };
  // The group includes the placed bubble, so two matching bubbles in the field are enough and
  // popped is then 3.
  if (group_.size() >= 3)
    for (int g : group_) pop(g);

  // A plain placed bubble sets off the power-up bubbles around it: FIRE clears two rings,
  // TRIPLE one, WATER its row, GROW its column up to the top.
  for (int n : around) {
    // Only power-ups touching the landing cell go off, whatever their colour and even if the match
    // already popped them. Those caught in a blast are popped without setting off their own.
    if (n == kNone) continue;
    const Cell& c = at(n);
    if (!c.occupied || c.power == Powerups::NONE) continue;
    ++out.powerUps;
    blast_.clear();
    switch (c.power) {
      case Powerups::FIRE: Ring(n, 2, blast_); break;
      case Powerups::TRIPLE: Ring(n, 1, blast_); break;
      case Powerups::WATER:
        // Holes in the row or column put -1 into blast_; the loop after the switch drops them.
        for (int col = 0; col < kColumns; ++col) blast_.push_back(IndexOf(c.row, col));
        break;
      case Powerups::GROW:
        for (int r = 0; r <= c.row; ++r) blast_.push_back(IndexOf(r, c.col));
        break;
      case Powerups::NONE: break;
    }
    // Unbreakable bubbles survive a blast but may still fall later, because the drop count below
    // makes no exception for them.
    for (int b : blast_)
      if (b >= 0 && at(b).occupied && at(b).color != ItemColor::Unbreakable) pop(b);
  }

  // Nothing burst and every bubble hanging: a bubble added holds on to what it touches, so
  // only the placed bubble itself can fall (when it touches nothing and is not in row 0).
  if (out.popped == 0 && loose_ == 0) {
    // Reading cells_ directly is enough here, as nothing was popped and the landing cell is not
    // its own neighbour.
    bool hangs = cells_[std::size_t(landing)].row == 0;
    for (int n : around) hangs = hangs || (n != kNone && cells_[std::size_t(n)].occupied);
    out.dropped = hangs ? 0 : 1;
    return out;
  }
  // What still hangs from row 0.
  queue_.clear();
  // The same stamp serves held_ as well as gone_, because they are separate arrays. Popped cells
  // are neither seeds nor stepping stones, so whatever hung only through them stays unmarked.
  for (int k : topRow_)
    if (Occupied(k, landing) && gone_[std::size_t(k)] != mark) {
      held_[std::size_t(k)] = mark;
      queue_.push_back(k);
    }
  for (std::size_t q = 0; q < queue_.size(); ++q)
    for (int n : neighbours_[std::size_t(queue_[q])])
      if (n != kNone && held_[std::size_t(n)] != mark && Occupied(n, landing) && gone_[std::size_t(n)] != mark) {
        held_[std::size_t(n)] = mark;
        queue_.push_back(n);
      }
  // Popped cells are excluded, so no cub is counted both as burst and as dropped. Bubbles that
  // were loose before the shot are included in dropped.
  for (int k = 0; k < int(cells_.size()); ++k)
    if (Occupied(k, landing) && gone_[std::size_t(k)] != mark && held_[std::size_t(k)] != mark) {
      ++out.dropped;
      if (at(k).type == ItemTypes::Cub) ++out.cubs;
    }
  return out;
}

}  // namespace cub

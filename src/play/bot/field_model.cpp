#include "play/bot/field_model.h"

#include <algorithm>
#include <deque>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "platform/core/transform.h"

namespace cub {
namespace {
constexpr int kColumns = LevelData::kColumns;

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
    if (b && !b->falling && !b->Destroyed() && !b->_destroyStarted && b->itemKind()) {
      c.occupied = true;
      c.color = b->itemKind()->color;
      c.type = b->itemKind()->itemType;
      c.power = b->PowerUp();
    }
    m.rows_ = std::max(m.rows_, c.row + 1);
    m.cells_.push_back(c);
  }
  m.index_.assign(std::size_t(m.rows_ * kColumns), -1);
  for (int i = 0; i < int(m.cells_.size()); ++i) {
    const Cell& c = m.cells_[std::size_t(i)];
    if (c.col >= 0 && c.col < kColumns && c.row >= 0) m.index_[std::size_t(c.row * kColumns + c.col)] = i;
  }
  return m;
}

int FieldModel::IndexOf(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= kColumns) return -1;
  return index_[std::size_t(row * kColumns + col)];
}

int FieldModel::IndexOf(const Square* sq) const {
  return sq ? IndexOf(sq->row, sq->col) : -1;
}

std::vector<int> FieldModel::Neighbours(int i) const {
  const Cell& c = cells_[std::size_t(i)];
  const int shift = c.row % 2 == 0 ? -1 : 0;  // the rows above and below start here
  std::vector<int> out;
  auto add = [&](int r, int col) {
    int j = IndexOf(r, col);
    if (j >= 0) out.push_back(j);
  };
  add(c.row, c.col - 1);
  add(c.row, c.col + 1);
  for (int r : {c.row - 1, c.row + 1}) {
    add(r, c.col + shift);
    add(r, c.col + shift + 1);
  }
  return out;
}

std::vector<int> FieldModel::Ring(int i, int radius) const {
  std::vector<int> out{i};
  std::vector<bool> seen(cells_.size(), false);
  seen[std::size_t(i)] = true;
  std::vector<int> frontier{i};
  for (int step = 0; step < radius; ++step) {
    std::vector<int> next;
    for (int f : frontier)
      for (int n : Neighbours(f))
        if (!seen[std::size_t(n)]) {
          seen[std::size_t(n)] = true;
          out.push_back(n);
          next.push_back(n);
        }
    frontier = std::move(next);
  }
  return out;
}

int FieldModel::CubsLeft() const {
  return int(std::count_if(cells_.begin(), cells_.end(),
                           [](const Cell& c) { return c.occupied && c.type == ItemTypes::Cub; }));
}

FieldModel::Outcome FieldModel::Place(int landing, ItemColor color) const {
  Outcome out;
  if (landing < 0 || cells_[std::size_t(landing)].occupied) return out;
  std::vector<Cell> cells = cells_;
  Cell& placed = cells[std::size_t(landing)];
  placed.occupied = true;
  placed.color = color;
  placed.type = ItemTypes::Simple;
  placed.power = Powerups::NONE;

  std::vector<bool> gone(cells.size(), false);
  // The same-coloured group through the placed bubble.
  std::vector<int> group{landing};
  std::vector<bool> inGroup(cells.size(), false);
  inGroup[std::size_t(landing)] = true;
  for (std::size_t k = 0; k < group.size(); ++k)
    for (int n : Neighbours(group[k]))
      if (!inGroup[std::size_t(n)] && Matches(cells[std::size_t(n)], color)) {
        inGroup[std::size_t(n)] = true;
        group.push_back(n);
      }
  for (int n : Neighbours(landing))
    if (Matches(cells[std::size_t(n)], color)) ++out.sameNeighbours;
  if (group.size() >= 3)
    for (int g : group) gone[std::size_t(g)] = true;

  // A plain placed bubble sets off the power-up bubbles around it: FIRE clears two rings,
  // TRIPLE one, WATER its row, GROW its column up to the top.
  for (int n : Neighbours(landing)) {
    const Cell& c = cells[std::size_t(n)];
    if (!c.occupied || c.power == Powerups::NONE) continue;
    ++out.powerUps;
    std::vector<int> blast;
    switch (c.power) {
      case Powerups::FIRE: blast = Ring(n, 2); break;
      case Powerups::TRIPLE: blast = Ring(n, 1); break;
      case Powerups::WATER:
        for (int col = 0; col < kColumns; ++col) blast.push_back(IndexOf(c.row, col));
        break;
      case Powerups::GROW:
        for (int r = 0; r <= c.row; ++r) blast.push_back(IndexOf(r, c.col));
        break;
      case Powerups::NONE: break;
    }
    for (int b : blast)
      if (b >= 0 && cells[std::size_t(b)].occupied && cells[std::size_t(b)].color != ItemColor::Unbreakable)
        gone[std::size_t(b)] = true;
  }
  for (std::size_t k = 0; k < cells.size(); ++k)
    if (gone[k]) {
      ++out.popped;
      if (cells[k].type == ItemTypes::Cub) ++out.cubs;
    }

  // What still hangs from row 0.
  std::vector<bool> held(cells.size(), false);
  std::deque<int> queue;
  for (std::size_t k = 0; k < cells.size(); ++k)
    if (cells[k].row == 0 && cells[k].occupied && !gone[k]) {
      held[k] = true;
      queue.push_back(int(k));
    }
  while (!queue.empty()) {
    int k = queue.front();
    queue.pop_front();
    for (int n : Neighbours(k))
      if (!held[std::size_t(n)] && cells[std::size_t(n)].occupied && !gone[std::size_t(n)]) {
        held[std::size_t(n)] = true;
        queue.push_back(n);
      }
  }
  for (std::size_t k = 0; k < cells.size(); ++k)
    if (cells[k].occupied && !gone[k] && !held[k]) {
      ++out.dropped;
      if (cells[k].type == ItemTypes::Cub) ++out.cubs;
    }
  return out;
}

}  // namespace cub

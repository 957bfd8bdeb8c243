// A grid of the colliders' boxes for runs of area queries between two changes of the
// simulation: the end of a shot asks one overlap query for every bubble of the field, and each
// walk of Box2D's tree visits dozens of nodes. The grid is built once such a run has gone on for
// a while and forgotten at the next change. It hands out every collider whose box (as the exact
// test sees the shape, padded far beyond rounding) reaches the area, in collider creation order;
// the exact test decides as before, so the answers are the tree's.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/physics_state.h"

namespace eng::physics_detail {
namespace {

constexpr double kCell = 1.0;          // grid cell side in world units (about a bubble and a half)
constexpr int kBuildAfter = 48;        // tree queries at one state before the grid pays off
constexpr double kMaxCellsAcross = 64;  // a wider query is answered from every collider
constexpr double kMaxBoxCells = 2;      // a wider box (a wall) is checked by every query
// The cells form one array over the boxes' extent; when the shapes lie so far apart that it
// would pass this many cells (per collider, or at least kMinCells), the cells are made wider.
// Wider cells hand out more candidates, never other answers.
constexpr std::int64_t kCellsPerCollider = 8;
constexpr std::int64_t kMinCells = 4096;

struct Bounds {
  double lo_x, lo_y, hi_x, hi_y;
};

// The shape's box, padded by far more than the exact test's rounding.
Bounds BoundsOf(const ColliderShape& s) {
  Bounds b;
  if (s.kind == ShapeKind::Circle) {
    b = {double(s.center.x) - s.radius, double(s.center.y) - s.radius, double(s.center.x) + s.radius,
         double(s.center.y) + s.radius};
  } else {
    b = {s.corners[0].x, s.corners[0].y, s.corners[0].x, s.corners[0].y};
    for (const Vec2& c : s.corners) {
      b.lo_x = std::min(b.lo_x, double(c.x));
      b.lo_y = std::min(b.lo_y, double(c.y));
      b.hi_x = std::max(b.hi_x, double(c.x));
      b.hi_y = std::max(b.hi_y, double(c.y));
    }
  }
  const double pad = 1e-3 + 1e-6 * std::max({std::fabs(b.lo_x), std::fabs(b.lo_y), std::fabs(b.hi_x), std::fabs(b.hi_y)});
  return {b.lo_x - pad, b.lo_y - pad, b.hi_x + pad, b.hi_y + pad};
}

bool Fits(const Bounds& b, double maxCellsAcross = kMaxCellsAcross) {
  constexpr double kFar = 1e8;  // cell numbers stay well inside 32 bits
  return std::isfinite(b.lo_x) && std::isfinite(b.lo_y) && std::isfinite(b.hi_x) && std::isfinite(b.hi_y) &&
         std::fabs(b.lo_x) < kFar && std::fabs(b.lo_y) < kFar && std::fabs(b.hi_x) < kFar &&
         std::fabs(b.hi_y) < kFar && (b.hi_x - b.lo_x) / kCell < maxCellsAcross &&
         (b.hi_y - b.lo_y) / kCell < maxCellsAcross;
}

// floor(v / cell) without the library call; the values are far inside 2^53 (Fits).
std::int64_t CellOf(double v, double cell) {
  const double q = v / cell;
  const auto i = std::int64_t(q);
  return i - (double(i) > q);
}

Bounds PaddedQuery(Vec2 center, float half) {
  const Bounds q{double(center.x) - half, double(center.y) - half, double(center.x) + half, double(center.y) + half};
  const double pad = 1e-3 + 1e-6 * std::max({std::fabs(q.lo_x), std::fabs(q.lo_y), std::fabs(q.hi_x), std::fabs(q.hi_y)});
  return {q.lo_x - pad, q.lo_y - pad, q.hi_x + pad, q.hi_y + pad};
}

}  // namespace

bool PhysicsState::AreaGridReady() const {
  AreaGrid& g = grid_;
  if (g.builtFor == changes_) return true;
  if (g.countedFor != changes_) {
    g.countedFor = changes_;
    g.queries = 0;
  }
  if (++g.queries < kBuildAfter) return false;
  const std::size_t n = colliders_.size();
  g.wide.clear();
  g.shapes.assign(n, {});
  std::vector<AreaGrid::Entry>& inCells = g.entries;  // first in creation order, then by cell
  std::vector<std::uint32_t>& cellOf = g.found;      // each one's cell (a scratch list)
  inCells.clear();
  Bounds extent{0, 0, 0, 0};
  g.reachX = g.reachY = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const ColliderSlot& s = *colliders_[i];
    if (!s.fixture) continue;
    g.shapes[i] = ShapeOf(s);
    const Bounds b = BoundsOf(g.shapes[i]);
    if (!Fits(b, kMaxBoxCells)) {
      g.wide.push_back({b.lo_x, b.lo_y, b.hi_x, b.hi_y, i});
      continue;
    }
    const double cx = (b.lo_x + b.hi_x) / 2, cy = (b.lo_y + b.hi_y) / 2;
    if (inCells.empty()) extent = {cx, cy, cx, cy};
    extent = {std::min(extent.lo_x, cx), std::min(extent.lo_y, cy), std::max(extent.hi_x, cx),
              std::max(extent.hi_y, cy)};
    g.reachX = std::max({g.reachX, cx - b.lo_x, b.hi_x - cx});
    g.reachY = std::max({g.reachY, cy - b.lo_y, b.hi_y - cy});
    inCells.push_back({b.lo_x, b.lo_y, b.hi_x, b.hi_y, i});
  }
  const std::int64_t maxCells = std::max<std::int64_t>(kMinCells, kCellsPerCollider * std::int64_t(n));
  g.cell = kCell;
  for (;;) {
    g.originX = CellOf(extent.lo_x, g.cell);
    g.originY = CellOf(extent.lo_y, g.cell);
    g.columns = CellOf(extent.hi_x, g.cell) - g.originX + 1;
    g.rows = CellOf(extent.hi_y, g.cell) - g.originY + 1;
    if (g.columns * g.rows <= maxCells) break;
    g.cell *= 2;
  }
  // Each collider goes to the cell of its box's centre, placed in creation order: count each
  // cell's, then move them there.
  g.start.assign(std::size_t(g.columns * g.rows) + 1, 0);
  cellOf.clear();
  for (const AreaGrid::Entry& e : inCells) {
    const std::int64_t x = CellOf((e.lo_x + e.hi_x) / 2, g.cell) - g.originX;
    const std::int64_t y = CellOf((e.lo_y + e.hi_y) / 2, g.cell) - g.originY;
    cellOf.push_back(std::uint32_t(y * g.columns + x));
    ++g.start[cellOf.back() + 1];
  }
  for (std::size_t k = 1; k < g.start.size(); ++k) g.start[k] += g.start[k - 1];
  std::vector<AreaGrid::Entry> placed(inCells.size());
  std::vector<std::uint32_t> next(g.start.begin(), g.start.end() - 1);
  for (std::size_t j = 0; j < inCells.size(); ++j) placed[next[cellOf[j]]++] = inCells[j];
  g.entries = std::move(placed);
  g.builtFor = changes_;
  return true;
}

// Calls take(i) for every collider whose padded box reaches the padded square of half-size half
// around center (each once), in no particular order; false when the square is too large for the
// cells, and then nothing was called. A box reaching the square has its centre within the
// widest box's reach of it; the margin covers the rounding of the centres.
template <class Take>
bool PhysicsState::ForEachGridCandidate(Vec2 center, float half, Take&& take) const {
  const AreaGrid& g = grid_;
  const Bounds p = PaddedQuery(center, half);
  if (!Fits(p)) return false;
  auto reaches = [&p](const AreaGrid::Entry& b) {
    return b.lo_x <= p.hi_x && p.lo_x <= b.hi_x && b.lo_y <= p.hi_y && p.lo_y <= b.hi_y;
  };
  for (const AreaGrid::Entry& e : g.wide)
    if (reaches(e)) take(e.index);
  constexpr double kMargin = 1e-3;
  const std::int64_t x0 = std::max<std::int64_t>(CellOf(p.lo_x - g.reachX - kMargin, g.cell) - g.originX, 0);
  const std::int64_t x1 = std::min<std::int64_t>(CellOf(p.hi_x + g.reachX + kMargin, g.cell) - g.originX, g.columns - 1);
  const std::int64_t y0 = std::max<std::int64_t>(CellOf(p.lo_y - g.reachY - kMargin, g.cell) - g.originY, 0);
  const std::int64_t y1 = std::min<std::int64_t>(CellOf(p.hi_y + g.reachY + kMargin, g.cell) - g.originY, g.rows - 1);
  for (std::int64_t y = y0; y <= y1; ++y) {
    // The cells of one row are one run of entries.
    const std::size_t row = std::size_t(y * g.columns);
    for (std::uint32_t e = g.start[row + std::size_t(x0)], end = x0 <= x1 ? g.start[row + std::size_t(x1) + 1] : e; e < end; ++e)
      if (reaches(g.entries[e])) take(g.entries[e].index);
  }
  return true;
}

void PhysicsState::AreaGridCandidates(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const {
  std::vector<std::uint32_t>& found = grid_.found;
  found.clear();
  if (!ForEachGridCandidate(center, half, [&found](std::uint32_t i) { found.push_back(i); })) {
    // A huge or unbounded area: every collider is a candidate.
    for (std::uint32_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->fixture) found.push_back(i);
  }
  std::sort(found.begin(), found.end());  // the slots are in collider creation order
  out.clear();
  for (std::uint32_t i : found) out.push_back(colliders_[i].get());
}

// The grid's candidates are decided by the exact test against the shapes kept with the grid
// (the state has not changed since, so they are what ShapeOf gives; both tests are pure, so the
// cheaper one goes first), and only the colliders that pass are put in creation order.
void PhysicsState::AreaGridOverlap(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const {
  std::vector<std::uint32_t>& found = grid_.found;
  found.clear();
  auto test = [&](std::uint32_t i) {
    const ColliderSlot& s = *colliders_[i];
    if (CircleOverlapsShape(center, radius, grid_.shapes[i]) && Accepts(s, mask)) found.push_back(i);
  };
  if (!ForEachGridCandidate(center, radius, test)) {
    for (std::uint32_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->fixture) test(i);
  }
  std::sort(found.begin(), found.end());
  out.clear();
  for (std::uint32_t i : found) out.push_back(colliders_[i]->collider);
}

}  // namespace eng::physics_detail

// A grid of the colliders' boxes for runs of area queries between two changes of the
// simulation: the end of a shot asks one overlap query for every bubble of the field, and each
// walk of Box2D's tree visits dozens of nodes. The grid is built once such a run has gone on for
// a while and forgotten at the next change. It hands out every collider whose box (as the exact
// test sees the shape, padded far beyond rounding) reaches the area, in collider creation order;
// the exact test decides as before, so the answers are the tree's.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/detail/physics_state.h"

namespace eng::physics_detail {
namespace {

constexpr double kCell = 1.0;          // grid cell side in world units (about a bubble and a half)
constexpr int kBuildAfter = 48;        // tree queries at one state before the grid pays off
constexpr double kMaxCellsAcross = 64;  // a wider box (a wall) is checked by every query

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

bool Fits(const Bounds& b) {
  constexpr double kFar = 1e8;  // cell numbers stay well inside 32 bits
  return std::isfinite(b.lo_x) && std::isfinite(b.lo_y) && std::isfinite(b.hi_x) && std::isfinite(b.hi_y) &&
         std::fabs(b.lo_x) < kFar && std::fabs(b.lo_y) < kFar && std::fabs(b.hi_x) < kFar &&
         std::fabs(b.hi_y) < kFar && (b.hi_x - b.lo_x) / kCell < kMaxCellsAcross &&
         (b.hi_y - b.lo_y) / kCell < kMaxCellsAcross;
}

std::int64_t CellOf(double v) { return std::int64_t(std::floor(v / kCell)); }

std::uint64_t Key(std::int64_t x, std::int64_t y) {
  return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(y));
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
  g.cells.clear();
  g.wide.clear();
  g.boxes.assign(colliders_.size(), {});
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    const ColliderSlot& s = *colliders_[i];
    if (!s.fixture) continue;
    const Bounds b = BoundsOf(ShapeOf(s));
    g.boxes[i] = {b.lo_x, b.lo_y, b.hi_x, b.hi_y};
    if (!Fits(b)) {
      g.wide.push_back(i);
      continue;
    }
    for (std::int64_t x = CellOf(b.lo_x); x <= CellOf(b.hi_x); ++x)
      for (std::int64_t y = CellOf(b.lo_y); y <= CellOf(b.hi_y); ++y) g.cells.push_back({Key(x, y), i});
  }
  std::sort(g.cells.begin(), g.cells.end());
  g.seen.assign(colliders_.size(), 0);
  g.mark = 0;
  g.builtFor = changes_;
  return true;
}

void PhysicsState::AreaGridCandidates(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const {
  AreaGrid& g = grid_;
  const Bounds q{double(center.x) - half, double(center.y) - half, double(center.x) + half, double(center.y) + half};
  const double pad = 1e-3 + 1e-6 * std::max({std::fabs(q.lo_x), std::fabs(q.lo_y), std::fabs(q.hi_x), std::fabs(q.hi_y)});
  std::vector<std::uint32_t>& found = g.found;
  found.assign(g.wide.begin(), g.wide.end());
  if (++g.mark == 0) {  // the marks wrapped: start them again
    std::fill(g.seen.begin(), g.seen.end(), 0);
    g.mark = 1;
  }
  const Bounds p{q.lo_x - pad, q.lo_y - pad, q.hi_x + pad, q.hi_y + pad};
  if (!Fits(p)) {  // a huge or unbounded area: every collider is a candidate
    found.clear();
    for (std::uint32_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->fixture) found.push_back(i);
  } else {
    for (std::int64_t x = CellOf(p.lo_x); x <= CellOf(p.hi_x); ++x)
      for (std::int64_t y = CellOf(p.lo_y); y <= CellOf(p.hi_y); ++y) {
        const std::uint64_t key = Key(x, y);
        auto it = std::lower_bound(g.cells.begin(), g.cells.end(), std::pair<std::uint64_t, std::uint32_t>{key, 0});
        for (; it != g.cells.end() && it->first == key; ++it) {
          if (g.seen[it->second] == g.mark) continue;
          g.seen[it->second] = g.mark;
          const auto& b = g.boxes[it->second];  // a cell holds boxes that merely pass by
          if (b[0] <= p.hi_x && p.lo_x <= b[2] && b[1] <= p.hi_y && p.lo_y <= b[3]) found.push_back(it->second);
        }
      }
    std::sort(found.begin(), found.end());  // the slots are in collider creation order
  }
  out.clear();
  for (std::uint32_t i : found) out.push_back(colliders_[i].get());
}

}  // namespace eng::physics_detail

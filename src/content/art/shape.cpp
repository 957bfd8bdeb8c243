/*
 * Builds shapes as signed distance functions: a point gives a negative value inside, zero on the
 * edge and a positive value outside, in pixels or close to it. Each Shape pairs such a function
 * with a bounding box. The combining functions take shapes by value and wrap them in a new
 * function, so a picture becomes a tree that is walked for each point asked about. Boxes may be
 * larger than the shape but should not be smaller, and they are worked out before the operands are
 * moved into the new function.
 */
#include "content/art/shape.h"

#include <cmath>
#include <utility>

namespace cub::art {
namespace {

using eng::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, as the box starts from pts[0]; starting from zero would wrongly pull
// the origin in.
Box BoundsOf(const std::vector<Vec2>& pts) {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (Vec2 p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Takes the cosine and sine ready-made so that per-point code does no trigonometry. With y down, a
// positive angle turns clockwise on screen.
Vec2 Turn(Vec2 p, float c, float s) { return {p.x * c - p.y * s, p.x * s + p.y * c}; }

// Distance from p to the segment a-b, and where along it (0..1) the nearest point lies.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float* along = nullptr) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = Dot(ab, ab);
  // When a and b coincide the division is skipped and t stays 0, which gives the distance to a.
  float t = len2 > 1e-12f ? std::clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  if (along) *along = t;
  return (ap - ab * t).Length();
}

}  // namespace

Box Box::United(const Box& o) const {
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Shape Circle(Vec2 c, float r) {
  return Shape([c, r](Vec2 p) { return (p - c).Length() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r});
}

Shape Ellipse(Vec2 c, float rx, float ry, float degrees) {
  // The angle is negated because the point is turned back into the ellipse's own axes, which tilts
  // the ellipse itself by +degrees.
  float a = -degrees * eng::mathf::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  // The larger radius on both axes covers any tilt, at the price of a loose box.
  float ext = std::max(rx, ry);
  return Shape(
      [=](Vec2 p) {
        Vec2 q = Turn(p - c, cs, sn);
        // Closed-form approximation of the ellipse distance: exact on the edge, smooth near it.
        float k0 = Vec2{q.x / rx, q.y / ry}.Length();
        float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.Length();
        // At the centre k1 goes to 0 and the quotient below would be 0/0, so the depth there is
        // given as the smaller radius.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        // For radii 20 and 10 and a point at (22, 0): k0 = 1.1, k1 = 0.055, result 1.1 * 0.1 /
        // 0.055 = 2.
        return k0 * (k0 - 1.f) / k1;
      },
      {c.x - ext, c.y - ext, c.x + ext, c.y + ext});
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
  // Limits the radius to half the shorter side: a 20 by 10 box asked for radius 8 gets 5.
  float r = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  Vec2 half{(x1 - x0) / 2 - r, (y1 - y0) / 2 - r};
  return Shape(
      [=](Vec2 p) {
        Vec2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
        Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        // The first term measures outside the inner rectangle, the second inside it. A 20 by 10
        // box with radius 2 has half = (8, 3): 2 px right of its edge q = (4, -3) gives 4 - 2 = 2,
        // and its centre gives -3 - 2 = -5.
        return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - r;
      },
      {x0, y0, x1, y1});
}

// Needs at least one vertex. The outline closes itself and may run in either direction.
Shape Polygon(std::vector<Vec2> v) {
  Box b = BoundsOf(v);
  // Per edge: its start, its vector and 1/|edge|^2, so the per-pixel loop has no division.
  struct Edge {
    Vec2 start, along;
    float invLen2;
  };
  std::vector<Edge> edges;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i];
    float len2 = Dot(e, e);
    // A repeated vertex gives an edge of length 0; the factor 0 makes it act as a single point.
    edges.push_back({v[i], e, len2 > 1e-12f ? 1.f / len2 : 0.f});
  }
  return Shape(
      [edges = std::move(edges)](Vec2 p) {
        // Distances stay squared through the loop, so one square root at the end is enough.
        float d = Dot(p - edges[0].start, p - edges[0].start);
        float s = 1.f;
        for (const Edge& e : edges) {
          Vec2 w = p - e.start;
          float t = std::clamp(Dot(w, e.along) * e.invLen2, 0.f, 1.f);
          Vec2 q = w - e.along * t;
          d = std::min(d, Dot(q, q));
          // Even-odd crossing test of a ray to the left of p.
          bool c1 = p.y >= e.start.y, c2 = p.y < e.start.y + e.along.y, c3 = e.along.x * w.y > e.along.y * w.x;
          // Each crossing flips the sign, so an odd number means inside. One end of an edge counts
          // and the other does not, so a ray through a shared vertex is not counted twice, and
          // horizontal edges do not count.
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
      },
      b);
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
  Box box = BoundsOf({a, b}).Grown(r);
  return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - r; }, box);
}

Shape TaperedCapsule(Vec2 a, Vec2 b, float ra, float rb) {
  Box box = BoundsOf({a, b}).Grown(std::max(ra, rb));
  return Shape(
      [=](Vec2 p) {
        float t = 0;
        float d = SegmentDistance(p, a, b, &t);
        // The radius is blended at the nearest point of the axis: with ra 4 and rb 2, halfway
        // along gives 3.
        return d - (ra + (rb - ra) * t);
      },
      box);
}

Shape Star(Vec2 c, float outer, float inner, int points, float round) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Corners are pulled in first because Grow pushes them out again. With outer 58 and round 5.8
    // the vertex sits at 48.7 and the rounded tip at 54.5.
    float r = (i % 2 == 0 ? outer - round * 1.6f : inner - round * 0.5f);
    // Subtracting a quarter turn points the first corner straight up.
    float a = std::numbers::pi_v<float> * (float(i) / points) - std::numbers::pi_v<float> / 2;
    v.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  Shape s = Polygon(std::move(v));
  return round > 0 ? Grow(std::move(s), round) : s;
}

// Samples a quadratic Bezier from a to b, with c as the control point that pulls the line without
// lying on it. `segments` must be at least 1, as t divides by it.
Shape Curve(Vec2 a, Vec2 c, Vec2 b, float r, int segments) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= segments; ++i) {
    float t = float(i) / segments, u = 1 - t;
    pts.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
  }
  Box box = BoundsOf(pts).Grown(r);
  return Shape(
      [pts = std::move(pts), r](Vec2 p) {
        float d = 1e9f;
        for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - r;
      },
      box);
}

Shape Union(Shape a, Shape b) {
  Box box = a.Bounds().United(b.Bounds());
  return Shape([a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a.At(p), b.At(p)); }, box);
}

Shape Intersect(Shape a, Shape b) {
  const Box &ba = a.Bounds(), &bb = b.Bounds();
  Box box{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1), std::min(ba.y1, bb.y1)};
  // Operands whose boxes do not meet get an empty box instead of an inverted one.
  if (box.x1 < box.x0 || box.y1 < box.y0) box = {0, 0, 0, 0};
  return Shape([a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a.At(p), b.At(p)); }, box);
}

Shape Subtract(Shape a, Shape b) {
  // Cutting can only remove area, so the first shape's box still holds.
  Box box = a.Bounds();
  return Shape([a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a.At(p), -b.At(p)); }, box);
}

Shape Grow(Shape s, float d) {
  // A negative d shrinks the shape but leaves the box as it was, which is merely loose.
  Box box = s.Bounds().Grown(std::max(d, 0.f));
  return Shape([s = std::move(s), d](Vec2 p) { return s.At(p) - d; }, box);
}

Shape Outline(Shape s, float width) {
  Box box = s.Bounds().Grown(width / 2);
  // The band straddles the edge: width 4 covers 2 px on either side, hence the box grows by half.
  return Shape([s = std::move(s), w = width / 2](Vec2 p) { return std::abs(s.At(p)) - w; }, box);
}

Shape Rotate(Shape s, Vec2 pivot, float degrees) {
  float a = degrees * eng::mathf::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  const Box& b = s.Bounds();
  std::vector<Vec2> corners;
  for (Vec2 p : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}})
    corners.push_back(pivot + Turn(p - pivot, cs, sn));
  Box box = BoundsOf(corners);
  // The query point is turned the opposite way (sine negated) and looked up in the unrotated
  // shape; the box above is turned forwards.
  return Shape([s = std::move(s), pivot, cs, sn](Vec2 p) { return s.At(pivot + Turn(p - pivot, cs, -sn)); }, box);
}

Shape Translate(Shape s, Vec2 o) {
  const Box& b = s.Bounds();
  Box box{b.x0 + o.x, b.y0 + o.y, b.x1 + o.x, b.y1 + o.y};
  return Shape([s = std::move(s), o](Vec2 p) { return s.At(p - o); }, box);
}

Shape MirrorX(Shape s, float axis) {
  const Box& b = s.Bounds();
  // Mirroring swaps left and right, so the old x1 yields the new x0: 10 to 30 about axis 48
  // becomes 66 to 86.
  Box box{2 * axis - b.x1, b.y0, 2 * axis - b.x0, b.y1};
  return Shape([s = std::move(s), axis](Vec2 p) { return s.At({2 * axis - p.x, p.y}); }, box);
}

}  // namespace cub::art

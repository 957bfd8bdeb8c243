#include "play/draw_line_trace.h"

#include <string_view>

#include "field/ball.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/physics/physics2d.h"

namespace cub {
namespace {

constexpr std::string_view kTopBorder = "TopBorder";
// Borders that a line passes through as if they were not there.
constexpr std::string_view kGameOverBorder = "GameOverBorder";
constexpr std::string_view kRoundBorder = "borderForRoundedLevels";

Ball* BallOf(const eng::RaycastHit2D& h) {
  auto* o = h.object();
  return o ? o->GetComponent<Ball>() : nullptr;
}

eng::Ref<Ball> RefOf(Ball* b) { return b ? b->ref<Ball>() : eng::Ref<Ball>(); }

}  // namespace

AimResults AimResults::From(mainscript& ms) {
  AimResults r;
  r.ballOnLine = ms.ballOnLine();
  r.touchTheBorder = ms.touchTheBorder;
  r.collidingPoints = ms.collidingPoints;
  r.reverseMesh = ms.reverseMesh;
  return r;
}

void AimResults::To(mainscript& ms) const {
  for (int i = 0; i < 3; ++i) ms.SetBallOnLine(i, ballOnLine[std::size_t(i)].get());
  ms.touchTheBorder = touchTheBorder;
  ms.collidingPoints = collidingPoints;
  ms.reverseMesh = reverseMesh;
}

eng::Vec2 AimTrace::BounceVector(eng::Vec2 start, eng::Vec2 hit, float sideOffset) {
  eng::Vec2 back = start - hit;
  eng::Vec2 reference = hit.x > 0 ? eng::Vec2{0, 100} : eng::Vec2{0, -100};
  float a = eng::Vec2::Angle(back, reference);
  return eng::mathf::Rotate({0, 100}, -(sideOffset + a));  // clockwise
}

void AimTrace::GetReversSquare(eng::World& w, eng::Vec2 firstPos, eng::Vec2 endPos, int num, AimResults& r) {
  auto& slot = r.reverseMesh[std::size_t(num)];
  slot.reset();
  auto h = eng::Physics2D::LinecastFirst(w, firstPos, endPos, eng::Layers::Mask(eng::layers::kMesh),
                                         [](const eng::RaycastHit2D& h) {
                                           auto* sq = h.object()->GetComponent<Square>();
                                           return sq && !sq->Busy();
                                         });
  if (h) slot = h.object()->GetComponent<Square>()->ref<Square>();
}

void AimTrace::WallStep(eng::World& w, AimPoints& points, eng::Vec2 hit, bool topBorder, int num,
                        AimResults& r, bool roundLevel) {
  const auto i = std::size_t(num);
  float sideOffset = SideOffset(points[1]);
  if (topBorder && !roundLevel) GetReversSquare(w, points[1], points[0], num, r);
  r.collidingPoints[i] = hit;
  if (num == 0) {
    r.ballOnLine[0].reset();
    r.touchTheBorder[0] = false;
  }
  points[1] = points[2] = hit;
  eng::Vec2 bounce = BounceVector(points[0], hit, sideOffset);
  // The bounce vector itself stands for the far end until a bubble is found along it.
  points[2] = bounce;
  auto h = eng::Physics2D::RaycastFirst(w, points[1], bounce.Normalized(), kBounceCastLength,
                                        eng::Layers::Mask(eng::layers::kBall), [](const eng::RaycastHit2D&) { return true; });
  if (Ball* b = h ? BallOf(h) : nullptr) {
    r.ballOnLine[i] = RefOf(b);
    r.touchTheBorder[i] = true;
    points[2] = h.point;
  }
}

namespace {
// The hit that decides a line: the first wall that is not passed through, or the first bubble.
bool Decides(const eng::Object& o, int borderLayer, int ballLayer) {
  if (o.layer() == borderLayer) return o.name() != kGameOverBorder && o.name() != kRoundBorder;
  return o.layer() == ballLayer;
}
}  // namespace

void AimTrace::PassOver(AimPoints& points, eng::Vec2 dir, int num, AimResults& r) {
  const auto i = std::size_t(num);
  r.ballOnLine[i].reset();
  if (num == 0) r.reverseMesh[0].reset();
  r.touchTheBorder[i] = false;
  points[1] = points[2] = points[0] + dir * kMissLength;
}

void AimTrace::EndOn(eng::World& w, AimPoints& points, const eng::RaycastHit2D& h, int num, AimResults& r,
                     bool roundLevel) {
  const auto i = std::size_t(num);
  const eng::Object& o = *h.object();
  if (o.layer() == eng::layers::kBorder) {
    WallStep(w, points, h.point, o.name() == kTopBorder, num, r, roundLevel);
    return;
  }
  if (num == 0) r.reverseMesh[0].reset();
  r.ballOnLine[i] = RefOf(BallOf(h));
  r.touchTheBorder[i] = false;
  points[1] = points[2] = h.point;
}

void AimTrace::FollowHits(eng::World& w, AimPoints& points, eng::Vec2 dir, const std::vector<eng::RaycastHit2D>& hits,
                          int num, AimResults& r, bool roundLevel) {
  const int borderLayer = eng::layers::kBorder;
  const int ballLayer = eng::layers::kBall;
  for (auto& h : hits) {
    auto* o = h.object();
    if (!o) continue;
    if (Decides(*o, borderLayer, ballLayer)) {
      EndOn(w, points, h, num, r, roundLevel);
      return;
    }
    // Anything else (the launcher's own bubbles, the catcher, the pass-through borders): the
    // line runs on, shown 10 units long until something further decides it.
    PassOver(points, dir, num, r);
  }
}

bool AimTrace::Draw(eng::World& w, AimPoints& points, eng::Vec2 aimPoint, int num, AimResults& r,
                    bool roundLevel) {
  eng::Vec2 dir = (aimPoint - points[0]).Normalized();
  if (dir == eng::Vec2{}) return false;  // aiming at the launcher itself: no line to cast
  auto hits = eng::Physics2D::LinecastAll(w, points[0], points[0] + dir * kCastLength,
                                          ~eng::Layers::Mask(eng::layers::kMesh));
  if (hits.empty()) return false;
  FollowHits(w, points, dir, hits, num, r, roundLevel);
  return true;
}

bool AimTrace::DrawHeld(eng::World& w, AimPoints& points, eng::Vec2 aimPoint, int num, AimResults& r,
                        bool roundLevel) {
  // Lines 1 and 2 keep a bubble found off a wall by the first call when the second finds none:
  // only line 0 (which clears it) takes the short way.
  if (num != 0) {
    Draw(w, points, aimPoint, num, r, roundLevel);
    return Draw(w, points, aimPoint, num, r, roundLevel);
  }
  eng::Vec2 dir = (aimPoint - points[0]).Normalized();
  if (dir == eng::Vec2{}) return false;
  // Both calls cast from the same launcher point the same way and see the same hits. Of the
  // first call, the second reads only the line's first end (the wall step's side and the top
  // border's cell search start there); everything else it writes the second writes again.
  // Of the hits before the deciding one only their being there counts (each writes the same),
  // so the cast asks for the deciding hit alone.
  const int borderLayer = eng::layers::kBorder;
  const int ballLayer = eng::layers::kBall;
  bool passed = false;
  const eng::RaycastHit2D first = eng::Physics2D::LinecastFirst(
      w, points[0], points[0] + dir * kCastLength, ~eng::Layers::Mask(eng::layers::kMesh),
      [&](const eng::RaycastHit2D& h) { return Decides(*h.object(), borderLayer, ballLayer); }, &passed);
  if (!first && !passed) return false;
  points[1] = first ? first.point : points[0] + dir * kMissLength;
  if (passed) PassOver(points, dir, num, r);
  if (first) EndOn(w, points, first, num, r, roundLevel);
  return true;
}

}  // namespace cub

// The flame decoration of a flying bubble: it points along the flight and trails behind.
#include <cmath>

#include "field/ball.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"

namespace cub {

void fire::Update() {
  // The flame sits two levels below the bubble (bubble / holder / flame).
  eng::Transform* holder = transform().parent();
  eng::Transform* bubble = holder ? holder->parent() : nullptr;
  Ball* ball = bubble ? bubble->object().GetComponent<Ball>() : nullptr;
  eng::Rigidbody2D* rb = ball ? ball->_rb.get() : nullptr;
  if (!rb) return;
  eng::Vec2 v = rb->velocity();
  if (v.SqrLength() < 1e-8f) return;
  eng::Vec2 dir = v.Normalized();
  eng::Vec3 centre = bubble->position();
  eng::Vec3 here = transform().position();
  float dist = eng::Vec2::Distance(centre, here);
  // The flame picture points up; turn it to the flight and put it behind the bubble.
  transform().SetRotation(std::atan2(dir.y, dir.x) * eng::mathf::kRad2Deg - 90.f);
  transform().SetPosition({centre.x - dir.x * dist, centre.y - dir.y * dist, here.z});
}

}  // namespace cub

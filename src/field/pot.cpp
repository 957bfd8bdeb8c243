/*
 * Catches falling bubbles that enter the trigger: an object must have "ball" in its name, a Ball
 * component and the falling flag set before it is given its score and destroyed.
 */
#include "field/pot.h"

#include <string>

#include "field/ball.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "presentation/sound_base.h"

namespace cub {

void Pot::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (o.name().find("ball") == std::string::npos) return;
  Ball* b = o.GetComponent<Ball>();
  if (!b || !b->falling) return;
  // Limited play: a burst of caught bubbles sounds as one catch.
  if (auto* s = SoundBase::Instance()) s->PlayLimitSound(s->bubble_cannon);
  b->SetPowerUp(Powerups::NONE);
  // The score is handed over in index, replacing its former value.
  b->index = kCatchScore;
  b->Destroy(true, {}, {}, false);
  if (auto* rb = b->_rb.get()) rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
}

}  // namespace cub

#pragma once
// The effect of a chosen lamp: a bolt from the lamp to the launcher box with a spray of sparks.
// While shown it turns every frame to face the launcher box (found by its name at start) and
// stretches the bolt to reach it; once the sparks are over it hides its own object.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
class ParticleBurst;
class Transform;
}  // namespace eng

namespace cub {

class LightContainerLamp : public eng::Component {
 public:
  eng::Ref<eng::ParticleBurst> ps;  // the sparks; the effect is over when they are
  eng::Ref<eng::Object> catapult;   // the launcher box
  /// The bolt picture, hanging from the effect's origin along its local -y; stretched so that
  /// its length (boltLength units at scale 1) reaches the launcher.
  eng::Ref<eng::Object> bolt;
  float boltLength = 1;

  /// Finds "boxCatapult".
  void Start() override;
  /// Plays the sparks again each time the effect is shown.
  void OnEnable() override;
  /// Faces the launcher; hides the object once the sparks have stopped.
  void Update() override;

 private:
  void Face();
};

}  // namespace cub

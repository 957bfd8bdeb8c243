#pragma once
// Switching between the two scenes, "map" and "game", behind a full-screen mask: the mask
// closes, the scene changes, the mask opens. After the first switch the other scene is loaded
// in the background and held back from activation, so the next switch only has to release it.
// One loader per process; its object survives scene changes.
//
// Switch paths (OpenScene):
//   direct    the scene asked for is not the one held: cover, release any held load and load
//             the scene at once, uncover, then start holding the other scene;
//   prepared  the scene asked for is the one held: cover, release it, wait until it is active,
//             uncover (holding the other scene again when uncovered); new requests are taken
//             as soon as the uncovering starts.
// Requests during a switch are dropped without a message.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/curve.h"
#include "platform/core/event.h"

namespace eng {
class Material;
class World;
struct SceneLoad;
}  // namespace eng

namespace cub {

class ContinueClock;

class ScenesLoader : public eng::Component {
 public:
  /// The template the loader comes from: the mask's canvas, the mask image and this component.
  static constexpr const char* kTemplate = "zoomCanvas";
  static constexpr float HideMask = 0.0f;      // "_Step" with the screen fully covered
  static constexpr float DisplayMask = 14.0f;  // "_Step" with the screen fully visible

  /// Id of the mask material's property "_Step".
  static int Step();

  std::shared_ptr<eng::Material> maskMaterial;
  /// Seconds of one mask animation (closing or opening).
  float duringTime = 0.5f;
  /// Easing of the mask over 0..1; linear when empty.
  eng::AnimationCurve curve;
  /// The scene being held in the background; empty at first.
  std::string _prepareSceneName;
  /// Leaving the level: the game scene's components attach here (nothing may spawn while the
  /// level is torn down); whoever leaves the level runs it before opening the map.
  eng::Event<> sceneRestarted;
  bool _loading = false;
  std::shared_ptr<eng::SceneLoad> _scene;  // the background load of _prepareSceneName
  std::shared_ptr<ContinueClock> _c;       // the running mask clock

  /// The live loader, or null.
  static ScenesLoader* Live();
  /// The live loader; without one, a new one from the template (a bare loader without a mask,
  /// with a warning, when the template is not registered).
  static ScenesLoader& Instance(eng::World& world);

  /// Switches to a scene behind the mask (see above); ignored while a switch runs.
  void OpenScene(const std::string& sceneName);
  /// After "map" holds "game", after "game" holds "map"; other names hold nothing.
  void SwitchPrepareScene(const std::string& loadName);
  /// Starts holding a scene: a background load kept from activation.
  void AsyncLoadMap(const std::string& sceneName);
  /// Runs "_Step" from start to target over duringTime on the clock service's steps, then sets
  /// target exactly and runs endCallback.
  void MaskAnimation(float start, float target, std::function<void()> endCallback);
  /// The mask's current "_Step" (DisplayMask without a material).
  float MaskValue() const;

  void Awake() override;
  void OnDestroy() override;

  /// Forgets the live loader (tests; the object goes with its world).
  static void ResetStatics();

 private:
  eng::Co PreparedSwitch();
  void SetMask(float value);

  bool covered_ = false;
};

}  // namespace cub

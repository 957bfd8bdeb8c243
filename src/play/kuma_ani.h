#pragma once
// The bear beside the launcher. It reacts to the shots (idle), to the aim line (a wind-up "1"
// that flows into "2" when the finger goes down) and to the level's statuses (a jump "tiao" on
// the win banner, idle when out of moves and when play resumes).
#include <map>
#include <string>
#include <string_view>

#include "flow/enter_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace eng {
class SkeletonAnimation;
struct TrackEntry;
}  // namespace eng

namespace cub {

class KumaAni : public eng::Component {
 public:
  /// The bear's skeleton ("idle", "1", "2", "tiao"); found on this object or below it when not set.
  eng::Ref<eng::SkeletonAnimation> ani;
  /// Each animation's own number of passes; 0 (or a missing name) loops.
  std::map<std::string, int, std::less<>> repeats{{"idle", 0}, {"1", 1}, {"2", 0}, {"tiao", 0}};

  /// Plays an animation with its own number of passes.
  void Play(std::string_view name);
  /// Plays an animation once, whatever its own number of passes.
  void PlayOnce(std::string_view name);
  /// The animation last asked for ("" before any).
  const std::string& lastAnimation() const { return _lastAnimation; }

  /// Attaches the bear's status reactions: WinBanner "tiao", OutOfMoves "idle", Playing
  /// "idle" unless idle was the last animation played. Called by the in-game flow when enabled.
  void Register();
  /// Every shot: "idle".
  void Throw();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnComplete(const eng::TrackEntry& e);
  std::string _lastAnimation;
  int completeId_ = 0;
};

}  // namespace cub

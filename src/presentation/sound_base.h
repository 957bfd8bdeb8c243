#pragma once
// The game's one sound-effect player. It survives scene changes and plays short clips on one
// audio source; the rest of the game names the clip it wants through the player's fields.
// Limited play (PlayLimitSound) holds a clip back for 0.01 s after it played, so many bubbles
// popping in the same frame sound as one pop.
#include <deque>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {
class AudioSource;
}

namespace cub {

class SoundBase : public eng::Component {
 public:
  using Clips = std::vector<eng::ClipHandle>;
  static constexpr float kLimitSeconds = 0.01f;

  /// The live player, or null.
  static SoundBase* Instance() { return instance_.get(); }

  // Clips, set up with the scene.
  eng::ClipHandle click;
  Clips powerup_click;
  eng::ClipHandle powerup_fill;
  Clips combo;
  Clips swish;
  eng::ClipHandle pops;
  eng::ClipHandle hit;
  eng::ClipHandle kreakWheel;
  eng::ClipHandle winSound;
  eng::ClipHandle alert;
  eng::ClipHandle aplauds;
  eng::ClipHandle OutOfMoves;
  eng::ClipHandle coins;
  Clips baby;
  eng::ClipHandle bubble_cannon;
  eng::ClipHandle leaf;
  eng::ClipHandle wave;

  /// The source the player plays on (on its own object).
  eng::Ref<eng::AudioSource> source;
  /// Clips held back by limited play, oldest first.
  std::deque<eng::ClipHandle> limited;

  /// Plays the clip once over whatever is playing (nothing for a missing clip).
  void PlaySound(const eng::ClipHandle& clip);
  /// Plays one clip drawn uniformly from clips (nothing when empty).
  void PlaySoundsRandom(const Clips& clips);
  /// Plays the clip unless it is held back; then holds it back for kLimitSeconds.
  void PlayLimitSound(const eng::ClipHandle& clip);
  /// Plays entry i of a clip set (nothing when out of range).
  void PlayAt(const Clips& clips, int i);
  void PlaySwish(int i) { PlayAt(swish, i); }
  void PlayCombo(int i) { PlayAt(combo, i); }
  /// The clips of a field named as text ("combo", "swish", "pops", ...): a set as it is, a
  /// single clip as a set of one; empty for an unknown name.
  Clips ClipsNamed(std::string_view field) const;

  /// The first player becomes Instance, survives scene loads and takes the audio source on its
  /// object; a second one destroys its object.
  void Awake() override;
  void OnDestroy() override;

  /// Forgets the instance, as at process start (tests).
  static void Reset();

 private:
  eng::Co ReleaseOldest();
  static eng::Ref<SoundBase> instance_;
};

}  // namespace cub

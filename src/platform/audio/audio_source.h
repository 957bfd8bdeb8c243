#pragma once
// A source of sound on an object: a main clip (played, maybe looping, by Play) and one-shots
// that play over it. Its gain is volume x the mixer group's gain; changes of either reach the
// voices it is playing at the end of the frame.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource();
  ClipHandle clip;
  /// 0..1.
  float volume = 1;
  bool loop = false;
  bool mute = false;
  /// Plays the clip whenever the source is enabled.
  bool playOnAwake = false;
  /// Mixer group the source feeds ("Master", "Sound", "Music").
  std::string outputAudioMixerGroup = "Master";

  /// Starts the main clip from the beginning.
  void Play();
  void Stop();
  /// Plays a clip once over whatever the source plays; volumeScale multiplies the volume.
  void PlayOneShot(const ClipHandle& c, float volumeScale = 1);
  /// The main clip is playing (by game time since it started; loops play until stopped).
  bool isPlaying() const;
  int sourceId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float Gain() const;
  int id_;
  bool playing_ = false;
  double startedAt_ = 0;
  float appliedGain_ = -1;
};

}  // namespace eng

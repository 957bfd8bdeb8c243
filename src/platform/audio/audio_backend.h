#pragma once
// What makes the sound: SDL_mixer on a sound card (or its dummy driver), a recorder in tests,
// or nothing. Voices are identified by the source that plays them; a source has one main voice
// (Play, maybe looping) and any number of one-shots over it.
#include "platform/audio/audio_clip.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Plays a clip once over whatever the source plays; gain is linear (0..1).
  virtual void PlayOneShot(int sourceId, const AudioClip& clip, float gain) = 0;
  /// Starts the source's main voice, replacing the previous one.
  virtual void Play(int sourceId, const AudioClip& clip, float gain, bool loop) = 0;
  /// Stops the source's main voice (one-shots play out).
  virtual void Stop(int sourceId) = 0;
  /// New gain for everything the source is playing.
  virtual void SetGain(int sourceId, float gain) = 0;
  /// Pauses or resumes all output (the application going to the background).
  virtual void SetPaused(bool paused) { (void)paused; }
};

/// Plays nothing.
class NullAudioBackend : public AudioBackend {
 public:
  void PlayOneShot(int, const AudioClip&, float) override {}
  void Play(int, const AudioClip&, float, bool) override {}
  void Stop(int) override {}
  void SetGain(int, float) override {}
};

}  // namespace eng

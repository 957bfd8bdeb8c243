#pragma once
// The world's audio: the backend in use and the mixer. A world without one gets a silent
// system on first use, so game code never has to check.
#include <memory>

#include "platform/audio/audio_mixer.h"

namespace eng {

class AudioBackend;
class World;

class AudioSystem {
 public:
  explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
  /// Attaches an audio system with this backend to the world (replacing one).
  static AudioSystem& Install(World& w, std::shared_ptr<AudioBackend> backend);
  /// The world's audio system; a silent one is made when none is installed.
  static AudioSystem& Of(World& w);

  AudioBackend& backend() { return *backend_; }
  AudioMixer& mixer() { return mixer_; }
  /// A fresh id for a source's voices.
  static int NewSourceId();

 private:
  std::shared_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
};

}  // namespace eng

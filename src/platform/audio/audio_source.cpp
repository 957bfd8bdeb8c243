/*
 * Starts and stops voices on the world's audio backend under this source's id, and remembers the
 * gain last sent. LateUpdate compares that with the current gain, so a change of volume, mute,
 * group or mixer reaches the backend without the setter doing anything. Enabling may start the
 * clip; disabling stops the main voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace eng {

AudioSource::AudioSource() : id_(AudioSystem::NewSourceId()) {}

float AudioSource::Gain() const {
  if (mute) return 0;
  auto& sys = AudioSystem::Of(world());
  return std::clamp(volume, 0.f, 1.f) * sys.mixer().GroupGain(outputAudioMixerGroup);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("Audio source on \"{}\" has no clip to play", object().name());
    return;
  }
  appliedGain_ = Gain();
  AudioSystem::Of(world()).backend().Play(id_, *clip, appliedGain_, loop);
  playing_ = true;
  startedAt_ = world().time().unscaledTime;
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  AudioSystem::Of(world()).backend().Stop(id_);
}

void AudioSource::PlayOneShot(const ClipHandle& c, float volumeScale) {
  if (!c) {
    Log::Warning("PlayOneShot on \"{}\" without a clip", object().name());
    return;
  }
  appliedGain_ = Gain();
  float g = appliedGain_ * std::clamp(volumeScale, 0.f, 1.f);
  AudioSystem::Of(world()).backend().PlayOneShot(id_, *c, g);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // The backend is never asked: playing_ stays true after a clip runs out, and the clock decides.
  // A 2 s clip started at 10 reads as playing until 12.
  return world().time().unscaledTime - startedAt_ < double(clip->length());
}

void AudioSource::OnEnable() {
  // As the common engines do: every enable of a play-on-awake source starts its clip again.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  // The initial -1 can't come from Gain(), whose factors aren't negative, so it marks a source
  // that has played nothing.
  if (appliedGain_ < 0) return;  // nothing played yet: no voice to tell
  float g = Gain();
  if (g != appliedGain_) {
    appliedGain_ = g;
    AudioSystem::Of(world()).backend().SetGain(id_, g);
  }
}

}  // namespace eng

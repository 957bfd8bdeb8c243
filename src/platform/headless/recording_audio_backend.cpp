/*
 * Appends one entry to a list for each audio call, and the queries filter that list down to the
 * calls that start a clip.
 */
#include "platform/headless/recording_audio_backend.h"

#include <algorithm>

#include "platform/core/world.h"

namespace eng {

void RecordingAudioBackend::Record(Kind k, std::string clip, int source, float gain, bool loop) {
  // Time and frame are read during the call, so an entry carries the game time at which the sound
  // was requested.
  events_.push_back({k, std::move(clip), source, world_.time().time, world_.time().frameCount, gain, loop});
}

std::size_t RecordingAudioBackend::CountOf(std::string_view clip) const {
  // One PlayOneShot and one Play of the same clip give 2; a later Stop carries no clip name and
  // leaves it at 2.
  return std::size_t(std::count_if(events_.begin(), events_.end(), [&](const Played& p) {
    return (p.kind == Kind::OneShot || p.kind == Kind::Play) && p.clip == clip;
  }));
}

std::vector<std::string> RecordingAudioBackend::ClipsPlayed() const {
  std::vector<std::string> out;
  for (auto& p : events_)
    if (p.kind == Kind::OneShot || p.kind == Kind::Play) out.push_back(p.clip);
  return out;
}

void RecordingAudioBackend::PlayOneShot(int sourceId, const AudioClip& clip, float gain) {
  Record(Kind::OneShot, clip.name, sourceId, gain, false);
}
void RecordingAudioBackend::Play(int sourceId, const AudioClip& clip, float gain, bool loop) {
  Record(Kind::Play, clip.name, sourceId, gain, loop);
}
void RecordingAudioBackend::Stop(int sourceId) { Record(Kind::Stop, {}, sourceId, 0, false); }
void RecordingAudioBackend::SetGain(int sourceId, float gain) { Record(Kind::Gain, {}, sourceId, gain, false); }

}  // namespace eng

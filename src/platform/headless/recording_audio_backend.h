#pragma once
// An audio backend for headless runs and tests: plays nothing and records which clip each
// source played at which game time, with what gain.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace eng {

class World;

class RecordingAudioBackend : public AudioBackend {
 public:
  /// Times are read from the world's game clock.
  explicit RecordingAudioBackend(const World& world) : world_(world) {}

  enum class Kind { OneShot, Play, Stop, Gain };
  struct Played {
    Kind kind;
    std::string clip;   // empty for Stop and Gain
    int sourceId;
    double time;        // game seconds
    std::uint64_t frame;
    float gain;
    bool loop;
  };
  const std::vector<Played>& events() const { return events_; }
  /// How often a clip was started (one-shots and plays).
  std::size_t CountOf(std::string_view clip) const;
  /// Clip names started, in order.
  std::vector<std::string> ClipsPlayed() const;
  void Clear() { events_.clear(); }

  void PlayOneShot(int sourceId, const AudioClip& clip, float gain) override;
  void Play(int sourceId, const AudioClip& clip, float gain, bool loop) override;
  void Stop(int sourceId) override;
  void SetGain(int sourceId, float gain) override;

 private:
  void Record(Kind k, std::string clip, int source, float gain, bool loop);
  const World& world_;
  std::vector<Played> events_;
};

}  // namespace eng

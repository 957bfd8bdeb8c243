#pragma once
// Sound through SDL_mixer. Clips are converted to the device format on first play and kept;
// each source owns the channels it started, so its gain reaches them and Stop halts its main
// voice. Open() falls back to SDL's dummy audio driver when no device opens, and reports
// failure only when even that fails (the caller then plays silently).
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  /// Opens the device; false when no driver at all could be opened.
  bool Open();
  /// The audio driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
  const char* driver() const;

  void PlayOneShot(int sourceId, const AudioClip& clip, float gain) override;
  void Play(int sourceId, const AudioClip& clip, float gain, bool loop) override;
  void Stop(int sourceId) override;
  void SetGain(int sourceId, float gain) override;
  void SetPaused(bool paused) override;

  static constexpr int kChannels = 32;

 private:
  struct Converted {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int Start(int sourceId, const AudioClip& clip, float gain, int loops);
  bool open_ = false;
  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::unordered_map<std::uint32_t, Converted> chunks_;
  std::vector<int> owner_ = std::vector<int>(kChannels, 0);    // source id per channel
  std::unordered_map<int, int> main_;                          // source id -> main channel
};

}  // namespace eng

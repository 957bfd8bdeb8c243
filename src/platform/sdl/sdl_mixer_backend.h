#pragma once
// Sound through SDL_mixer. Clips are converted to the device format on first play and kept;
// each source owns the channels it started, so its gain reaches them and Stop halts its main
// voice. Open() falls back to SDL's dummy audio driver when no device opens, and reports
// failure only when even that fails (the caller then plays silently).
//
// BeginOpen() tries the sound card on a thread of its own: without one, SDL's ALSA driver
// takes about 100 ms to shut down again (its device watcher sleeps in 100 ms steps), which
// would otherwise delay the first frame. The first call that needs the device waits for it.
// The thread is SDL's own, so SDL frees what it keeps per thread (its error text) when it ends.
#include <SDL.h>

#include <cstdint>
#include <string>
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
  /// Starts opening the device in the background; every other call waits for it to finish.
  void BeginOpen();
  /// Waits for a BeginOpen to finish (falling back to the dummy driver); true when open.
  bool EnsureOpen();
  /// After the device attempt: the dummy driver if it failed, then the mixer set up.
  bool FinishOpen();
  /// The audio driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
  const char* driver();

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
  bool TryOpenDevice();
  static int OpenOnThread(void* backend);
  void Opened();
  SDL_Thread* opening_ = nullptr;
  bool deviceOpened_ = false;  // written by the opening thread, read after waiting for it
  std::string openError_;      // its reason when it failed (SDL's error text is per thread)
  bool open_ = false;
  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::unordered_map<std::uint32_t, Converted> chunks_;
  std::vector<int> owner_ = std::vector<int>(kChannels, 0);    // source id per channel
  std::unordered_map<int, int> main_;                          // source id -> main channel
};

}  // namespace eng

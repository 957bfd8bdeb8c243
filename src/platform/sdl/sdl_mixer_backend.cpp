/*
 * Plays clips on SDL_mixer channels. BeginOpen starts the device attempt, and EnsureOpen waits for
 * it and completes the setup on the calling thread. Start converts a clip once into chunks_, takes
 * a free channel and notes the source in owner_. main_ holds the one channel per source that Stop
 * can halt; one-shots are not entered there.
 */
#include "platform/sdl/sdl_mixer_backend.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace eng {

SdlMixerBackend::~SdlMixerBackend() {
  // Waits for a running open thread, which writes to this object. Channels are then halted before
  // their chunks are freed, and the sample bytes go last, with the members.
  if (!EnsureOpen()) return;
  Mix_HaltChannel(-1);
  for (auto& [id, c] : chunks_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::TryOpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  // Undoes the init, so that a second attempt can choose another driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int SdlMixerBackend::OpenOnThread(void* backend) {
  auto* self = static_cast<SdlMixerBackend*>(backend);
  self->deviceOpened_ = self->TryOpenDevice();
  if (!self->deviceOpened_) self->openError_ = Mix_GetError();
  return 0;
}

void SdlMixerBackend::BeginOpen() {
  // Does nothing while opening or once open; after a complete failure a new call tries again.
  if (opening_ || open_) return;
#ifndef __EMSCRIPTEN__
  // Only the device attempt runs there; hints and logging stay on the caller's thread.
  opening_ = SDL_CreateThread(&SdlMixerBackend::OpenOnThread, "audio-open", this);
  if (opening_) return;
#endif
  // A page has one thread, and no slow device to wait for; or no thread could be made.
  OpenOnThread(this);
  FinishOpen();
}

bool SdlMixerBackend::EnsureOpen() {
  // If no open was begun this returns false without starting one, so sounds played before
  // BeginOpen are dropped.
  if (!opening_) return open_;
  SDL_WaitThread(opening_, nullptr);
  opening_ = nullptr;
  return FinishOpen();
}

bool SdlMixerBackend::FinishOpen() {
  if (!deviceOpened_) {
    Log::Warning("No sound device ({}); using the silent dummy audio driver", openError_);
    // The override priority beats a driver chosen through the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!TryOpenDevice()) {
      Log::Warning("Audio could not be opened at all ({}); the game runs silently", Mix_GetError());
      return false;
    }
  }
  Opened();
  Log::Debug("Audio open on the {} driver", SDL_GetCurrentAudioDriver());
  return true;
}

bool SdlMixerBackend::Open() {
  BeginOpen();
  return EnsureOpen();
}

void SdlMixerBackend::Opened() {
  open_ = true;
  int ch = 0;
  // Reads back the format really opened, which may differ from the one requested; ChunkFor
  // converts to it.
  Mix_QuerySpec(&rate_, &format_, &ch);
  channels_ = ch;
  Mix_AllocateChannels(kChannels);
}

const char* SdlMixerBackend::driver() {
  const char* d = EnsureOpen() ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "none";
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.id);
  if (it != chunks_.end()) return it->second.chunk;
  // The entry is made before the checks, so a clip that fails stays cached as null and is not
  // converted or logged again.
  Converted& c = chunks_[clip.id];
  const SoundData& d = clip.data;
  if (d.samples.empty() || d.channels < 1) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(d.channels), d.sampleRate, format_, Uint8(channels_), rate_) < 0) {
    Log::Error("Sound clip \"{}\" cannot be converted: {}", clip.name, SDL_GetError());
    return nullptr;
  }
  std::size_t len = d.samples.size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer needs room for the largest stage: 2000 bytes with
  // len_mult 2 take 4000.
  c.bytes.resize(len * std::size_t(std::max(1, cvt.len_mult)));
  std::memcpy(c.bytes.data(), d.samples.data(), len);
  cvt.buf = c.bytes.data();
  cvt.len = int(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Sound clip \"{}\" cannot be converted: {}", clip.name, SDL_GetError());
    return nullptr;
  }
  c.bytes.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk points into c.bytes without copying, so the vector must not be resized from here on.
  // Map entries keep their address when others are added.
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
  return c.chunk;
}

int SdlMixerBackend::Start(int sourceId, const AudioClip& clip, float gain, int loops) {
  if (!EnsureOpen()) return -1;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  int ch = Mix_PlayChannel(-1, chunk, loops);
  if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: the sound is dropped
  // A channel keeps the volume of its previous sound, so it is set at each start; gain 0.5 gives
  // 64 of 128.
  Mix_Volume(ch, int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
  owner_[std::size_t(ch)] = sourceId;
  return ch;
}

void SdlMixerBackend::PlayOneShot(int sourceId, const AudioClip& clip, float gain) { Start(sourceId, clip, gain, 0); }

void SdlMixerBackend::Play(int sourceId, const AudioClip& clip, float gain, bool loop) {
  // Ends the source's previous main voice first; its one-shots play on.
  Stop(sourceId);
  int ch = Start(sourceId, clip, gain, loop ? -1 : 0);
  if (ch >= 0) main_[sourceId] = ch;
}

void SdlMixerBackend::Stop(int sourceId) {
  auto it = main_.find(sourceId);
  if (it == main_.end()) return;
  int ch = it->second;
  main_.erase(it);
  // The voice may have ended and its channel passed to another source, hence the owner check. An
  // entry in main_ implies a finished open, so no wait is needed.
  if (open_ && owner_[std::size_t(ch)] == sourceId && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

void SdlMixerBackend::SetGain(int sourceId, float gain) {
  if (!EnsureOpen()) return;
  int v = int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
  // owner_ is not cleared when a sound ends, so Mix_Playing filters out stale entries. One-shots
  // of the source change volume too.
  for (int ch = 0; ch < kChannels; ++ch)
    if (owner_[std::size_t(ch)] == sourceId && Mix_Playing(ch)) Mix_Volume(ch, v);
}

void SdlMixerBackend::SetPaused(bool paused) {
  if (!EnsureOpen()) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace eng

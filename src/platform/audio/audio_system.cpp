/*
 * Joins a backend and a mixer into one service of a world, installed explicitly or on first
 * request. A null backend is swapped for the silent one, so backend() has an object to return.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/world.h"

namespace eng {

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_shared<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Install(World& w, std::shared_ptr<AudioBackend> backend) {
  return w.SetService(std::make_shared<AudioSystem>(std::move(backend)));
}

AudioSystem& AudioSystem::Of(World& w) {
  if (auto* s = w.Service<AudioSystem>()) return *s;
  return Install(w, nullptr);
}

int AudioSystem::NewSourceId() {
  // One counter serves all worlds, so sources in different worlds don't share an id.
  static int next = 1;
  return next++;
}

}  // namespace eng

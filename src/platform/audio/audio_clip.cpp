/*
 * Keeps clips in a map by name, beside a list that remembers the order of first adding. Handles
 * are shared, so a replaced clip lives on for whoever still holds it.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace eng {

ClipHandle AudioClipLibrary::Add(std::string name, SoundData data) {
  static std::atomic<std::uint32_t> nextId{1};
  auto c = std::make_shared<AudioClip>();
  // A replacement gets a new id too, so sound converted for the old id isn't reused for it.
  c->id = nextId++;
  c->name = name;
  c->data = std::move(data);
  if (!byName_.contains(name)) order_.push_back(name);
  byName_[name] = c;
  return c;
}

ClipHandle AudioClipLibrary::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  Log::Warning("Sound clip \"{}\" not found", name);
  return nullptr;
}

bool AudioClipLibrary::Contains(std::string_view name) const { return byName_.find(name) != byName_.end(); }

AudioClipLibrary* AudioClipLibrary::Of(const World& w) { return w.Service<AudioClipLibrary>(); }

}  // namespace eng

/*
 * Resolves exposed parameter names to groups and keeps one decibel value per group. SetFloat
 * changes a group through its parameter, and GroupGain turns the stored values into the linear
 * factor that sources multiply by.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/core/log.h"

namespace eng {

AudioMixer::AudioMixer() {
  groupDb_ = {{"Master", 0.f}, {"Sound", 0.f}, {"Music", 0.f}};
  exposed_ = {{"soundVolume", "Sound"}, {"musicVolume", "Music"}, {"masterVolume", "Master"}};
}

float AudioMixer::DecibelsToGain(float db) {
  if (db <= kSilentDecibels) return 0;
  // Twenty decibels are a factor of ten: -20 gives 0.1, 0 gives 1, and 1 gives about 1.12.
  return std::pow(10.f, db / 20.f);
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) {
    Log::Warning("Audio mixer has no exposed parameter \"{}\"", name);
    return false;
  }
  groupDb_[it->second] = db;
  ++version_;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) return false;
  auto g = groupDb_.find(it->second);
  value = g == groupDb_.end() ? 0.f : g->second;
  return true;
}

void AudioMixer::Expose(std::string parameter, std::string group) {
  // Keeps the volume of an existing group, and must run before group is moved from below.
  groupDb_.try_emplace(group, 0.f);
  exposed_[std::move(parameter)] = std::move(group);
}

float AudioMixer::GroupGain(std::string_view group) const {
  auto db = [&](std::string_view g) {
    auto it = groupDb_.find(g);
    return it == groupDb_.end() ? 0.f : it->second;
  };
  float gain = DecibelsToGain(db("Master"));
  // Master is already in the gain, so it mustn't be multiplied in twice. An unknown group counts
  // as 0 dB.
  if (group != "Master" && !group.empty()) gain *= DecibelsToGain(db(group));
  return gain;
}

}  // namespace eng

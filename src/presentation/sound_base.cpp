/*
 * Plays the game's sound effects through a single shared player. Awake claims instance_ and finds
 * or adds the audio source; the play methods all end in PlaySound, which skips missing clips.
 * Limited play also keeps a queue of recent clips, emptied by one timed sequence per clip.
 */
#include "presentation/sound_base.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace cub {
namespace {
const eng::ResetOnNewProcess kReset{"SoundBase", [] { SoundBase::Reset(); }};
}

eng::Ref<SoundBase> SoundBase::instance_;

void SoundBase::Reset() { instance_.reset(); }

void SoundBase::Awake() {
  // A second player leaves before touching instance_, so the first stays in charge.
  if (instance_ && instance_.get() != this) {
    world().Destroy(object());
    return;
  }
  instance_ = ref<SoundBase>();
  if (!object().parent()) world().DontDestroyOnLoad(object());
  auto* src = object().GetComponent<eng::AudioSource>();
  if (!src) src = &object().AddComponent<eng::AudioSource>();
  source = src->ref<eng::AudioSource>();
}

void SoundBase::OnDestroy() {
  // Only the current player clears the instance; a duplicate being destroyed must leave the live
  // one in place.
  if (instance_.get() == this || !instance_) instance_.reset();
}

void SoundBase::PlaySound(const eng::ClipHandle& clip) {
  if (!clip) return;
  if (auto* src = source.get()) src->PlayOneShot(clip);
}

void SoundBase::PlaySoundsRandom(const Clips& clips) {
  if (clips.empty()) return;
  // The upper end is exclusive: three clips give index 0, 1 or 2.
  PlaySound(clips[std::size_t(eng::Random::Range(0, int(clips.size())))]);
}

void SoundBase::PlayAt(const Clips& clips, int i) {
  if (i >= 0 && std::size_t(i) < clips.size()) PlaySound(clips[std::size_t(i)]);
}

void SoundBase::PlayLimitSound(const eng::ClipHandle& clip) {
  if (!clip) return;
  // A held-back request is dropped, not played later, and does not lengthen the hold.
  if (std::find(limited.begin(), limited.end(), clip) != limited.end()) return;
  limited.push_back(clip);
  PlaySound(clip);
  StartSequence(ReleaseOldest());
}

eng::Co SoundBase::ReleaseOldest() {
  co_await eng::Seconds(kLimitSeconds);
  // Every wait is equally long, so the sequences end in the order they began and the front clip is
  // the one due: A at 0 s and B at 0.004 s leave at about 0.01 s and 0.014 s. Changing
  // kLimitSeconds to a wait per clip would break this pairing.
  if (!limited.empty()) limited.pop_front();
}

SoundBase::Clips SoundBase::ClipsNamed(std::string_view field) const {
  struct Set { std::string_view name; const Clips* clips; };
  // The tables hold pointers, so only the matching set is copied for the caller.
  const Set sets[] = {{"powerup_click", &powerup_click}, {"combo", &combo}, {"swish", &swish}, {"baby", &baby}};
  for (const Set& s : sets)
    if (s.name == field) return *s.clips;
  struct One { std::string_view name; const eng::ClipHandle* clip; };
  const One ones[] = {{"click", &click},         {"powerup_fill", &powerup_fill},
                      {"pops", &pops},           {"hit", &hit},
                      {"kreakWheel", &kreakWheel}, {"winSound", &winSound},
                      {"alert", &alert},         {"aplauds", &aplauds},
                      {"OutOfMoves", &OutOfMoves}, {"coins", &coins},
                      {"bubble_cannon", &bubble_cannon}, {"leaf", &leaf},
                      {"wave", &wave}};
  for (const One& o : ones)
    if (o.name == field) return *o.clip ? Clips{*o.clip} : Clips{};
  return {};
}

}  // namespace cub

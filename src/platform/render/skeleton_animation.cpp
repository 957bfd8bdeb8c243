/*
 * Plays named animations on numbered tracks by counting time, posing the object and raising
 * events. SetAnimation and AddAnimation build entries from the definitions; Update feeds scaled
 * frame time to Advance, which walks each track from pass end to pass end, so one long step can
 * finish several passes and move on to queued entries. Handlers may change the tracks while
 * Advance runs, so it looks the track up again after each event.
 */
#include "platform/render/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace eng {

const SkeletonAnimationDef* SkeletonAnimation::FindAnimation(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int i) {
  i = std::max(0, i);
  // Growing the vector moves the tracks, so a Track reference must not be kept across it; the
  // entries sit behind unique_ptr and keep their addresses.
  if (tracks_.size() <= std::size_t(i)) tracks_.resize(std::size_t(i) + 1);
  return tracks_[std::size_t(i)];
}

std::unique_ptr<TrackEntry> SkeletonAnimation::MakeEntry(std::string_view name, bool loop, int repeats) {
  const SkeletonAnimationDef* def = FindAnimation(name);
  if (!def) {
    Log::Warning("Skeleton on \"{}\" has no animation \"{}\"", object().name(), name);
    return nullptr;
  }
  auto e = std::make_unique<TrackEntry>();
  e->animation = def->name;
  e->duration = def->duration;
  e->loop = loop;
  e->repeats = std::max(1, repeats);
  return e;
}

void SkeletonAnimation::Pose(const TrackEntry& e) {
  const SkeletonAnimationDef* def = FindAnimation(e.animation);
  if (!def || !def->pose) return;
  // trackTime runs on over all passes, so the remainder is the place in the current one: with
  // duration 2, a clip of length 1 and trackTime 3, t is 1 and the clip is sampled at 0.5.
  float t = e.duration > 0 ? std::fmod(e.trackTime, e.duration) : 0;
  // At the end of the last pass the remainder would wrap to 0 and show the first pose, so the
  // clip's end is sampled instead.
  bool done = !e.loop && e.completions >= e.repeats;
  def->pose->Sample(object(), done ? def->pose->length : t * (def->pose->length / std::max(1e-6f, e.duration)));
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimationRepeat(track, name, loop ? -1 : 1);
}

TrackEntry* SkeletonAnimation::SetAnimationRepeat(int track, std::string_view name, int repeats) {
  // Made before the track is touched, so an unknown name leaves the current animation playing.
  // Negative repeats mean looping; 0 is raised to 1 by MakeEntry.
  auto e = MakeEntry(name, repeats < 0, repeats);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  t.current = std::move(e);
  t.ended = false;
  Pose(*t.current);
  return t.current.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto e = MakeEntry(name, loop, 1);
  if (!e) return nullptr;
  e->delay = std::max(0.f, delay);
  Track& t = TrackAt(track);
  if (!t.current) {
    t.current = std::move(e);
    t.ended = false;
    return t.current.get();
  }
  t.queue.push_back(std::move(e));
  return t.queue.back().get();
}

const TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
  return track >= 0 && std::size_t(track) < tracks_.size() ? tracks_[std::size_t(track)].current.get() : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || std::size_t(track) >= tracks_.size()) return;
  tracks_[std::size_t(track)] = Track{};
}

void SkeletonAnimation::Update() { Advance(world().time().deltaTime * timeScale); }

void SkeletonAnimation::Advance(float dt) {
  if (dt <= 0) return;
  for (std::size_t ti = 0; ti < tracks_.size(); ++ti) {
    float left = dt;
    // A pass may end several times in one long step; each completion is reported.
    for (int guard = 0; guard < 64 && left > 0; ++guard) {
      Track& t = tracks_[ti];
      TrackEntry* e = t.current.get();
      if (!e) break;
      bool finished = !e->loop && e->completions >= e->repeats;
      if (finished) {
        // Holding the last pose: a queued entry starts after its delay.
        if (t.queue.empty()) break;
        TrackEntry& next = *t.queue.front();
        // With a delay of 0.5 and 0.2 seconds left, 0.3 remains for the next step.
        if (next.delay > left) { next.delay -= left; break; }
        left -= next.delay;
        next.delay = 0;
        t.current = std::move(t.queue.front());
        t.queue.erase(t.queue.begin());
        continue;
      }
      float toPassEnd = e->duration * float(e->completions + 1) - e->trackTime;
      // A pass of no length uses up no time; for a looping one the guard's 64 turns end the work.
      if (e->duration <= 0) toPassEnd = 0;
      if (left < toPassEnd) { e->trackTime += left; left = 0; Pose(*e); break; }
      e->trackTime += toPassEnd;
      left -= toPassEnd;
      ++e->completions;
      Pose(*e);
      // Handlers get a copy because one that sets or clears this track frees the entry; afterwards
      // e is only compared until it is known to be still current.
      TrackEntry copy = *e;
      complete.Invoke(copy);
      if (tracks_[ti].current.get() != e) continue;  // a handler set another animation
      if (!e->loop && e->completions >= e->repeats) {
        end.Invoke(copy);
        if (tracks_[ti].current.get() != e) continue;
        // Looping entries never end; a queued entry replaces an ended one.
        if (tracks_[ti].queue.empty()) break;
      } else if (e->loop && !tracks_[ti].queue.empty()) {
        auto& q = tracks_[ti].queue;
        tracks_[ti].current = std::move(q.front());
        q.erase(q.begin());
      }
    }
  }
}

}  // namespace eng

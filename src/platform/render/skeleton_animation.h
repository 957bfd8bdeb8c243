#pragma once
// A stand-in for a skeletal animation runtime: the skeleton's named animations with their
// lengths (and, optionally, a clip that gives them a look on the object), one animation per
// track, played once, a number of times, or looping. `complete` is raised at the end of every
// pass, as skeletal runtimes do; a queued animation starts when the current one has completed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/animation_clip.h"

namespace eng {

struct SkeletonAnimationDef {
  std::string name;
  float duration = 1;  // seconds of one pass
  ClipRef pose;        // sampled at the pass's time; null = no visible change
};

struct TrackEntry {
  std::string animation;
  float duration = 0;
  bool loop = false;
  int repeats = 1;         // passes before it ends (ignored when looping)
  int completions = 0;     // passes done
  float trackTime = 0;     // seconds since it started
  float delay = 0;         // for queued entries: seconds after the previous one completes
};

class SkeletonAnimation : public Component {
 public:
  /// The skeleton's animations (what a skeleton data file would hold).
  std::vector<SkeletonAnimationDef> animations;
  float timeScale = 1;

  const SkeletonAnimationDef* FindAnimation(std::string_view name) const;
  /// Replaces what the track plays; null (and a warning) for an unknown animation.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// Plays an animation `repeats` times (at least once), then holds its last pose.
  TrackEntry* SetAnimationRepeat(int track, std::string_view name, int repeats);
  /// Queues an animation after the track's current one completes (plus delay seconds).
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  /// The entry playing on a track, or null.
  const TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);

  /// Raised at the end of every pass with the entry (its completions counted).
  Event<const TrackEntry&> complete;
  /// Raised when a non-looping entry has played all its passes.
  Event<const TrackEntry&> end;

  void Update() override;
  /// Advances every track by dt seconds (Update calls it with the frame time).
  void Advance(float dt);

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::vector<std::unique_ptr<TrackEntry>> queue;
    bool ended = false;
  };
  Track& TrackAt(int i);
  std::unique_ptr<TrackEntry> MakeEntry(std::string_view name, bool loop, int repeats);
  void Pose(const TrackEntry& e);
  std::vector<Track> tracks_;
};

}  // namespace eng

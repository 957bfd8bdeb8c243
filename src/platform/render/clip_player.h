#pragma once
// Plays named clips on its object (the common engines' legacy "Animation" component): one clip
// at a time, by name, with its length and an end notification for clips that do not loop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/animation_clip.h"

namespace eng {

class ClipPlayer : public Component {
 public:
  /// Adds (or replaces) a clip under its name.
  void AddClip(ClipRef clip);
  const AnimationClip* GetClip(std::string_view name) const;
  /// The clip played at start when playAutomatically is set (the first added by default).
  std::string defaultClip;
  bool playAutomatically = false;
  float speed = 1;

  /// Starts the clip from its beginning; false (and a warning) for an unknown name.
  bool Play(std::string_view name);
  /// Plays the default clip.
  bool Play();
  void Stop();
  bool isPlaying() const { return current_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  /// Seconds into the current clip.
  float time() const { return time_; }
  /// Raised with the clip's name when a clip that does not loop reaches its end.
  Event<const std::string&> finished;

  void Start() override;
  void Update() override;
  /// Advances the current clip by dt seconds (Update calls it with the frame time).
  void Advance(float dt);

 private:
  std::vector<ClipRef> clips_;
  const AnimationClip* current_ = nullptr;
  ClipRef hold_;  // keeps the playing clip alive if it is replaced
  float time_ = 0;
};

}  // namespace eng

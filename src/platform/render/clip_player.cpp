/*
 * Keeps clips under unique names and runs one of them over time. Play poses the object at time 0;
 * Update then feeds scaled frame time to Advance, which fires the clip's events, samples the pose
 * and, once a non-looping clip reaches its length, stops and raises finished. current_ and hold_
 * change together, so a playing clip survives being replaced in clips_.
 */
#include "platform/render/clip_player.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace eng {

void ClipPlayer::AddClip(ClipRef clip) {
  if (!clip) return;
  if (defaultClip.empty()) defaultClip = clip->name;
  std::erase_if(clips_, [&](const ClipRef& c) { return c->name == clip->name; });
  clips_.push_back(std::move(clip));
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c->name == name) return c.get();
  return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
  for (auto& c : clips_)
    if (c->name == name) {
      hold_ = c;
      current_ = c.get();
      time_ = 0;
      current_->Sample(object(), 0);
      return true;
    }
  Log::Warning("Clip \"{}\" not found on \"{}\"", name, object().name());
  return false;
}

bool ClipPlayer::Play() { return Play(defaultClip); }

void ClipPlayer::Stop() {
  current_ = nullptr;
  hold_.reset();
  time_ = 0;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return current_ && current_->name == name; }

void ClipPlayer::Start() {
  if (playAutomatically && !current_) Play();
}

void ClipPlayer::Update() { Advance(world().time().deltaTime * speed); }

void ClipPlayer::Advance(float dt) {
  if (!current_ || dt <= 0) return;
  const AnimationClip* clip = current_;
  // An event handler may call Play or Stop, which lets go of hold_; this copy keeps the clip alive
  // until the call ends.
  ClipRef keep = hold_;
  float from = time_;
  time_ += dt;
  clip->FireEvents(object(), from, time_);
  if (current_ != clip) return;  // an event started another clip
  bool ends = clip->wrap == WrapMode::Once && time_ >= clip->length;
  clip->Sample(object(), clip->LocalTime(time_));
  if (ends) {
    std::string name = clip->name;
    // Stopping comes before the notification, so a handler that plays another clip is not undone.
    Stop();
    finished.Invoke(name);
  }
}

}  // namespace eng

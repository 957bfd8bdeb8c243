#pragma once
// An animation clip made in code: a length, a wrap mode, curves on properties of the object
// or of a child found by path, and events at times. Clip players, the animator stand-in and
// the skeletal-animation stand-in all sample clips.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/curve.h"

namespace eng {

class Object;

enum class ClipProperty { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, Alpha };
enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct ClipTrack {
  std::string path;  // child path below the animated object; "" is the object itself
  ClipProperty property = ClipProperty::Scale;
  AnimationCurve curve;
};

struct ClipEvent {
  float time = 0;
  std::function<void(Object&)> fn;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;

  /// Local time inside the clip for a play time (wrap applied).
  float LocalTime(float playTime) const;
  /// Sets every track's property on root (and its children) at clip time t.
  void Sample(Object& root, float t) const;
  /// Runs the events whose time lies in (from, to] of play time, wrapping loops.
  void FireEvents(Object& root, float from, float to) const;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

/// A clip with no tracks that only lasts (a named animation whose look is drawn elsewhere).
ClipRef MakeTimedClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

}  // namespace eng

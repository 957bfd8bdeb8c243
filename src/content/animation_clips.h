#pragma once
// Clips made in code for the templates: a curve through (time, value) points with flat tangents,
// and a named clip of such curves.
//
//   Clip("idle", 1.8f, eng::WrapMode::Loop, {{"", eng::ClipProperty::Rotation, Keys({{0, -4}, {0.9f, 4}, {1.8f, -4}})}})
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/curve.h"
#include "platform/render/animation_clip.h"

namespace cub {

inline eng::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> points) {
  std::vector<eng::Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
  return eng::AnimationCurve(std::move(keys));
}

inline eng::ClipRef Clip(std::string name, float length, eng::WrapMode wrap, std::vector<eng::ClipTrack> tracks) {
  auto c = std::make_shared<eng::AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->wrap = wrap;
  c->tracks = std::move(tracks);
  return c;
}

}  // namespace cub

#pragma once
// What keeps the map alive without getting in the way: a few leaves tumbling down through the
// view, clouds drifting slowly across, and a gentle breathing zoom on a menu or a highlight.
// They draw from their own fixed generator, never from the game's random source, so a scripted
// run plays the same however long the map was shown.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/picture.h"

namespace cub {

/// Leaves falling through the camera's view; put it on the camera's object.
class FallingLeaves : public eng::Component {
 public:
  eng::PictureRef picture;
  int count = 5;
  float fallSpeed = 0.7f;   // world units a second
  float sway = 0.6f;        // world units to each side
  float size = 0.55f;       // world units across

  void Start() override;
  void Update() override;

 private:
  struct Leaf {
    eng::Ref<eng::Object> object;
    float baseX = 0, phase = 0, spin = 0, speed = 1;
  };
  void Respawn(Leaf& leaf, eng::Rect view, bool anywhere);
  std::vector<Leaf> leaves_;
  std::minstd_rand rng_{20241u};
};

/// Clouds drifting across the map and coming back round from the other side; put it on a root
/// object with the clouds (sprites) as its children.
class DriftingClouds : public eng::Component {
 public:
  float minX = -12, maxX = 12;  // a cloud past maxX comes back at minX
  float speed = 0.3f;           // world units a second, the slowest cloud

  void Update() override;
};

/// A little hop of the object while the mover on its parent walks; put it on the character's
/// picture.
class WalkHop : public eng::Component {
 public:
  float height = 0.22f;  // world units
  float rate = 9;        // radians a second: about three hops a second

  void Awake() override;
  void Update() override;

 private:
  eng::Vec3 base_;
  float phase_ = 0;
};

/// A slow, small pulse of the object's scale round the scale it had at start.
class MenuZoom : public eng::Component {
 public:
  float amplitude = 0.035f;  // part of the scale
  float period = 2.6f;       // seconds

  void Awake() override;
  void Update() override;

 private:
  eng::Vec3 baseScale_{1, 1, 1};
  float time_ = 0;
};

}  // namespace cub

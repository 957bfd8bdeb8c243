#pragma once
// A particle system in the spirit of the common engines' "shuriken", cut to what the game's
// effects use: a burst of `count` particles (or a steady rate), lifetime, speed, direction arc,
// gravity, start size and rotation, colour and size over life, and the stopped state the game
// polls ("once its particle system has stopped, hide the object"). Particles live in world
// space. Their scatter comes from a small generator seeded per system, not from the game's
// random source: effects must not change how a seeded level plays. Its seed comes from the
// run's seed and the system's place among the world's particle systems (in the order they first
// emit), so the same run draws the same particles, also when a process plays it again.
#include <cstdint>
#include <vector>

#include "platform/core/curve.h"
#include "platform/render/picture.h"
#include "platform/render/renderer2d.h"

namespace eng {

struct MinMax {
  float min = 0, max = 0;
};

struct ParticleSettings {
  int burstCount = 20;          // particles emitted at once when played
  float ratePerSecond = 0;      // steady emission while playing (looping systems)
  float duration = 1;           // seconds a play lasts (emission window)
  bool loop = false;
  bool playOnAwake = true;
  MinMax lifetime{0.5f, 1.0f};  // seconds
  MinMax speed{1.0f, 3.0f};     // world units per second
  MinMax startSize{0.2f, 0.4f}; // world units across
  MinMax startRotation{0, 360}; // degrees
  MinMax angularVelocity{0, 0}; // degrees per second
  float directionDegrees = 90;  // centre of the emission arc (90 = up)
  float arcDegrees = 360;       // width of the arc
  float radius = 0;             // particles start up to this far from the centre
  float gravity = 0;            // world units per second squared, downwards
  float drag = 0;               // fraction of speed lost per second
  Color startColor = Color::White();
  Color endColor = Color::Clear();  // colour at the end of life (lerped)
  AnimationCurve sizeOverLife;      // multiplier of the start size by life fraction; empty = 1
};

class ParticleBurst : public Renderer2D {
 public:
  ParticleBurst();
  ParticleSettings main;
  PictureRef picture;            // null draws soft squares of plain colour
  BlendMode blend = BlendMode::Alpha;

  /// Starts a play: the burst now, then the rate for the duration.
  void Play();
  /// Stops emitting; live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits n particles now.
  void Emit(int n);
  /// Emitting.
  bool isPlaying() const { return playing_; }
  /// Not emitting and no particle left: the effect is over.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  /// Advances the simulation (Update calls it with the frame time).
  void Simulate(float dt);

  void Start() override;
  void Update() override;
  void Emit(DrawList& out, const ViewMapping& view) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
  };
  float Rand(MinMax r);
  void SeedOnce();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool started_ = false;
  float playTime_ = 0, emitDebt_ = 0;
  std::uint64_t rng_ = 0;
  bool seeded_ = false;
};

}  // namespace eng

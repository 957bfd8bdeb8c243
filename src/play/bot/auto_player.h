#pragma once
// The first bot (--autoplay). For candidate aim points along the top and the side walls it
// runs the aim line's own computation (AimTrace) to see which bubble, wall bounce or top-row
// cell a shot there ends on, predicts the cell the shot snaps into, asks the field model what
// that would pop and drop, and takes the best; when the next bubble would do clearly better,
// it swaps first. A skill below 1 plays more like a person: the aim wanders (a seeded turn of
// the aim point about the launcher) and, low enough, the next bubble is no longer weighed.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "field/item_enums.h"
#include "play/bot/play_driver.h"
#include "platform/core/math.h"

namespace eng {
class World;
}

namespace cub {

class FieldModel;

class AutoPlayer {
 public:
  /// How well the bot plays. The default is the full-skill bot.
  struct Skill {
    float aimNoiseDegrees = 0;  // standard deviation of the turn added to each aim, in degrees
    bool lookAhead = true;      // weighs swapping for the next bubble
    std::uint64_t seed = 0;     // of the aim noise (its own source: the game's draws stay as they are)
    /// The skill for a level 0 (careless) to 1 (the full bot): the aim noise grows as the level
    /// falls, and below 0.5 the bot stops looking at the next bubble.
    static Skill FromLevel(double level, std::uint64_t seed);
    static constexpr float kMaxAimNoiseDegrees = 6.f;
  };

  AutoPlayer() = default;
  explicit AutoPlayer(const Skill& skill) : skill_(skill), noise_(skill.seed) {}

  /// One candidate's prediction.
  struct Choice {
    eng::Vec2 aim;
    int landing = -1;      // cell index in the field model, -1: no prediction
    float value = -1e9f;
  };

  /// The next command for the field as it is now (the game accepts a shot).
  std::optional<PlayCommand> Next(eng::World& w);

  /// The aim points tried, in a fixed order: along the top (y 5.9) and up both side walls.
  static const std::vector<eng::Vec2>& Candidates();
  /// The cell (index in `model`) a shot aimed at `aim` is predicted to snap into, or -1.
  static int PredictLanding(eng::World& w, const FieldModel& model, eng::Vec2 aim);
  /// The predicted landing cell of every candidate, in Candidates() order.
  static std::vector<int> Landings(eng::World& w, const FieldModel& model);
  /// The best candidate for a bubble of `color` (the first of equally good ones).
  static Choice Best(eng::World& w, const FieldModel& model, ItemColor color);
  /// The same from landings already predicted (Landings).
  static Choice Best(const FieldModel& model, ItemColor color, const std::vector<int>& landings);
  /// `aim` turned by `degrees` about `launcher`, kept inside the area a release shoots at.
  static eng::Vec2 TurnedAim(eng::Vec2 aim, eng::Vec2 launcher, float degrees);

 private:
  float AimNoise();  // one draw of the aim's turn in degrees (0 without noise)

  Skill skill_;
  std::mt19937_64 noise_;
  bool swappedSinceShot_ = false;  // one swap per shot at most, so a refused swap cannot loop
};

}  // namespace cub

#pragma once
// The luck wheel's odds and slices, content read from "Data/LuckWheel" (assets/Data/README.md):
// a spin draws the stop angle, and the slice under the pointer at that angle is the prize. The
// built-in table (the defaults) is the shipped one; a file that does not read logs an error and
// the built-in table is used.
//
//   const LuckWheelTable& wheel = LuckWheelTable::Get();
//   const float angle = wheel.DrawAngle();          // uses the game's seeded random source
//   RewardLib::Grant(wheel.PrizeAt(angle));
#include <string>
#include <string_view>
#include <vector>

#include "economy/reward_lib.h"

namespace cub {

struct WheelAngles {
  float from = 0, to = 0;  // degrees, both ends included
  bool integer = false;    // whole degrees only
  bool operator==(const WheelAngles&) const = default;
};

struct WheelDraw {
  int weight = 0;
  std::vector<WheelAngles> angles;  // one is picked with even odds
  bool operator==(const WheelDraw&) const = default;
};

struct WheelSlice {
  float below = 360;  // the slice covers the angles from the previous slice's `below` up to this
  Reward prize;
  bool operator==(const WheelSlice&) const = default;
};

class LuckWheelTable {
 public:
  static constexpr std::string_view kAssetPath = "Data/LuckWheel";

  std::vector<WheelDraw> draws;
  std::vector<WheelSlice> slices;

  /// The table; read from kAssetPath on first use.
  static const LuckWheelTable& Get();
  /// The shipped odds: 20 % each for 1 rainbow, 1 aim, 1 extra bubble and 10 gems; 5 % each for
  /// 2 extra bubbles, 2 rainbows, 2 aims and 50 gems.
  static LuckWheelTable BuiltIn();
  /// Reads a table from JSON text; on failure sets `error` and returns the built-in table.
  static LuckWheelTable Parse(std::string_view json, std::string* error);
  /// Uses this JSON text from now on (tests); false (logged) when it does not read.
  static bool LoadFromText(std::string_view json);
  /// Forgets the table: the next Get() reads the asset again (tests).
  static void Reset();

  /// A stop angle in [0, 360), drawn with the game's random source.
  float DrawAngle() const;
  /// The prize of the slice the angle falls in (angles are taken modulo 360).
  Reward PrizeAt(float angle) const;
  /// The index of that slice.
  std::size_t SliceAt(float angle) const;
};

}  // namespace cub

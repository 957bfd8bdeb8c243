/*
 * Holds the luck wheel's table and draws from it. Get fills the held table on first use, from the
 * asset's JSON or from the built-in odds, and keeps it until Reset or another load. A spin takes
 * two independent steps: DrawAngle picks a weighted draw and an angle within it, then PrizeAt
 * finds the slice covering that angle. The odds therefore depend on the draws' weights and ranges
 * together with the slice borders, so a change to one list has to be matched in the other.
 */
#include "economy/reward_lib_wheel.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

constexpr std::size_t kMaxTextBytes = 64 * 1024;

// Empty means not loaded yet, which is what Get tests. Being a function-local static, it is built
// on first call, whatever the order in which other statics start up.
std::optional<LuckWheelTable>& Held() {
  static std::optional<LuckWheelTable> held;
  return held;
}

const eng::ResetOnNewProcess kReset{"LuckWheelTable", [] { LuckWheelTable::Reset(); }};

Reward Boosts(BoostType type, int count) { return {RewardKind::Boost, type, count}; }
Reward Gems(int count) { return {RewardKind::Gems, BoostType::ColorBallBoost, count}; }

using json = nlohmann::json;

// Reads the table or says what is wrong with it (the first fault found).
std::string Read(const json& j, LuckWheelTable& t) {
  if (!j.is_object()) return "not a JSON object";
  const auto draws = j.find("draws");
  if (draws == j.end() || !draws->is_array() || draws->empty()) return "\"draws\" must be a list of draws";
  long total = 0;
  for (std::size_t i = 0; i < draws->size(); ++i) {
    const json& d = (*draws)[i];
    WheelDraw draw;
    // The range is checked on the wide value before it is narrowed to int. Weight 0 is allowed and
    // keeps a draw in the list without a chance of its own.
    if (!d.is_object() || !d.contains("weight") || !d["weight"].is_number_integer() || d["weight"].get<long>() < 0 ||
        d["weight"].get<long>() > 1'000'000)
      return fmt::format("draw {}: \"weight\" must be a whole number from 0 to 1000000", i + 1);
    draw.weight = d["weight"].get<int>();
    total += draw.weight;
    if (!d.contains("angles") || !d["angles"].is_array() || d["angles"].empty())
      return fmt::format("draw {}: \"angles\" must be a list of ranges", i + 1);
    for (const json& a : d["angles"]) {
      if (!a.is_object() || !a.contains("from") || !a.contains("to") || !a["from"].is_number() || !a["to"].is_number())
        return fmt::format("draw {}: a range needs numbers \"from\" and \"to\"", i + 1);
      WheelAngles r{a["from"].get<float>(), a["to"].get<float>(), a.value("integer", false)};
      // A range cannot run across 0 degrees. An arc from 345 to 45 has to be given as two ranges
      // of one draw, as the built-in table does.
      if (!(r.from >= 0 && r.from <= r.to && r.to < 360))
        return fmt::format("draw {}: a range must lie in 0 to 360 (not included) with \"from\" at most \"to\"", i + 1);
      if (r.integer && (std::floor(r.from) != r.from || std::floor(r.to) != r.to))
        return fmt::format("draw {}: a whole-degree range needs whole ends", i + 1);
      draw.angles.push_back(r);
    }
    t.draws.push_back(std::move(draw));
  }
  // DrawAngle draws from 0 up to this total, so at least one weight must be above 0.
  if (total <= 0) return "the draws' weights add up to nothing";
  const auto slices = j.find("slices");
  if (slices == j.end() || !slices->is_array() || slices->empty()) return "\"slices\" must be a list of slices";
  float last = 0;
  for (std::size_t i = 0; i < slices->size(); ++i) {
    const json& s = (*slices)[i];
    if (!s.is_object() || !s.contains("below") || !s["below"].is_number())
      return fmt::format("slice {}: \"below\" must be a number", i + 1);
    WheelSlice slice;
    slice.below = s["below"].get<float>();
    // Strictly rising borders give each slice some width; starting from 0, the first must be above
    // 0 too.
    if (!(slice.below > last && slice.below <= 360))
      return fmt::format("slice {}: \"below\" must rise from slice to slice, up to 360", i + 1);
    last = slice.below;
    // When a slice has both "gems" and "boost", the gems win and the boost is not read.
    if (s.contains("gems")) {
      if (!s["gems"].is_number_integer() || s["gems"].get<long>() < 1 || s["gems"].get<long>() > 1'000'000)
        return fmt::format("slice {}: \"gems\" must be a whole number from 1 to 1000000", i + 1);
      slice.prize = Gems(s["gems"].get<int>());
    } else {
      const auto type = s.contains("boost") && s["boost"].is_string()
                            ? BoostTypeNamed(s["boost"].get<std::string>())
                            : std::nullopt;
      if (!type)
        return fmt::format("slice {}: needs \"gems\" or a \"boost\" (ExtraSwitchBallsBoost, ColorBallBoost, AimBoost)",
                           i + 1);
      const json count = s.value("count", json(1));
      if (!count.is_number_integer() || count.get<long>() < 1 || count.get<long>() > 1000)
        return fmt::format("slice {}: \"count\" must be a whole number from 1 to 1000", i + 1);
      slice.prize = Boosts(*type, count.get<int>());
    }
    t.slices.push_back(slice);
  }
  // SliceAt relies on this: with the last border at 360, an angle in [0, 360) has a slice.
  if (last != 360) return "the last slice must reach 360";
  return {};
}

}  // namespace

// The weights add up to 100, so they read as percentages. The first draw's prize lies on both
// sides of 0 degrees, hence its two ranges and the equal prizes of the first and last slices.
// Whole-degree ranges end one degree short of the next border: 164 is still in the slice below
// 165.
LuckWheelTable LuckWheelTable::BuiltIn() {
  LuckWheelTable t;
  t.draws = {
      {20, {{345, 359, true}, {0, 45, false}}}, {20, {{45, 75, false}}},  {20, {{75, 135, false}}},
      {20, {{135, 164, true}}},                 {5, {{165, 225, false}}}, {5, {{225, 254, true}}},
      {5, {{255, 315, false}}},                 {5, {{315, 345, false}}},
  };
  t.slices = {
      {45, Boosts(BoostType::ColorBallBoost, 1)},         {75, Boosts(BoostType::AimBoost, 1)},
      {135, Boosts(BoostType::ExtraSwitchBallsBoost, 1)}, {165, Gems(10)},
      {225, Boosts(BoostType::ExtraSwitchBallsBoost, 2)}, {255, Boosts(BoostType::ColorBallBoost, 2)},
      {315, Boosts(BoostType::AimBoost, 2)},              {345, Gems(50)},
      {360, Boosts(BoostType::ColorBallBoost, 1)},
  };
  return t;
}

// With exceptions turned off, a syntax error comes back as a discarded value. A table that fails
// partway is dropped whole, so file entries are not mixed with built-in ones. `error` may be null
// and is left untouched on success.
LuckWheelTable LuckWheelTable::Parse(std::string_view text, std::string* error) {
  LuckWheelTable t;
  const json j = json::parse(text, nullptr, false);
  std::string why = j.is_discarded() ? std::string("not valid JSON") : Read(j, t);
  if (why.empty()) return t;
  if (error) *error = std::move(why);
  return BuiltIn();
}

bool LuckWheelTable::LoadFromText(std::string_view text) {
  std::string error;
  // The result is held even on failure, since Parse then returns the built-in table. The empty
  // `error` is what tells success.
  Held() = Parse(text, &error);
  if (error.empty()) return true;
  eng::Log::Error("{}: {}; the wheel uses its built-in odds", kAssetPath, error);
  return false;
}

const LuckWheelTable& LuckWheelTable::Get() {
  // Both branches fill the held table, so a missing asset is not looked for again on the next
  // call. The reference points into that table and must not be used after Reset.
  if (!Held()) {
    if (const auto text = eng::Assets::LoadText(kAssetPath, kMaxTextBytes, "the wheel uses its built-in odds"))
      LoadFromText(*text);
    else
      Held() = BuiltIn();
  }
  return *Held();
}

void LuckWheelTable::Reset() { Held().reset(); }

// Needs a table with at least one draw, and at least one range in the draw picked.
float LuckWheelTable::DrawAngle() const {
  int total = 0;
  for (const WheelDraw& d : draws) total += d.weight;
  int a = eng::Random::Range(0, total);
  const WheelDraw* drawn = &draws.back();
  // Walks the weights, taking off those passed. With the built-in table, 47 becomes 27, then 7,
  // which is below 20 and picks the third draw, 75 to 135 degrees.
  for (const WheelDraw& d : draws) {
    if (a < d.weight) {
      drawn = &d;
      break;
    }
    a -= d.weight;
  }
  const WheelAngles& r = drawn->angles[std::size_t(eng::Random::Range(0, int(drawn->angles.size())))];
  // The integer range leaves out its upper end, so 1 is added to let `to` itself come up.
  if (r.integer) return float(eng::Random::Range(int(r.from), int(r.to) + 1));
  return eng::Random::Range(r.from, r.to);
}

std::size_t LuckWheelTable::SliceAt(float angle) const {
  float a = std::fmod(angle, 360.f);
  // fmod keeps the sign, so -10 stays -10 and becomes 350 here.
  if (a < 0) a += 360;
  // A border belongs to the slice after it: in the built-in table 45 gives index 1, not 0.
  for (std::size_t i = 0; i < slices.size(); ++i)
    if (a < slices[i].below) return i;
  // Reached when a tiny negative angle plus 360 rounds to 360 exactly, which is below no border;
  // the last slice is the one it lies in.
  return slices.size() - 1;
}

Reward LuckWheelTable::PrizeAt(float angle) const { return slices[SliceAt(angle)].prize; }

}  // namespace cub

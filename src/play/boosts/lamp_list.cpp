/*
 * Turns a JSON text into colour and power-up pairs and keeps the result for later calls. Get loads
 * the text on first use and passes it to FromText, or takes Defaults when no text was loaded. Held
 * keeps the list until Reset destroys it, so a reference obtained from Get must not be used after
 * a Reset.
 */
#include "play/boosts/lamp_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

constexpr std::size_t kMaxTextBytes = 16 * 1024;

// A function-local static is built on first call, so the list is ready whatever order other static
// objects start in.
std::optional<std::vector<LampSpec>>& Held() {
  static std::optional<std::vector<LampSpec>> held;
  return held;
}

const eng::ResetOnNewProcess kReset{"LampList", [] { LampList::Reset(); }};

std::optional<std::string> TextField(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::vector<LampSpec> LampList::Defaults() {
  return {{ItemColor::RED, Powerups::FIRE},
          {ItemColor::GREEN, Powerups::GROW},
          {ItemColor::BLUE, Powerups::WATER},
          {ItemColor::YELLOW, Powerups::TRIPLE}};
}

std::vector<LampSpec> LampList::FromText(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends in the built-in list below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto lamps = j.is_object() ? j.find("lamps") : j.end();
  if (!j.is_object() || lamps == j.end() || !lamps->is_array()) {
    eng::Log::Error("{}: not an object with a \"lamps\" list; the game screen carries the built-in lamps", kAssetPath);
    return Defaults();
  }
  std::vector<LampSpec> out;
  for (std::size_t i = 0; i < lamps->size(); ++i) {
    const nlohmann::json& entry = (*lamps)[i];
    const auto colour = entry.is_object() ? TextField(entry, "color") : std::nullopt;
    const auto power = entry.is_object() ? TextField(entry, "powerup") : std::nullopt;
    // A missing field, a non-string and an unknown name all become random or NONE, so one test
    // below handles them alike.
    const ItemColor c = colour ? ItemColorFromName(*colour).value_or(ItemColor::random) : ItemColor::random;
    const Powerups p = power ? PowerupsFromName(*power).value_or(Powerups::NONE) : Powerups::NONE;
    if (!IsPlainColor(c) || p == Powerups::NONE) {
      eng::Log::Error("{}: lamp {} needs a \"color\" (BLUE .. ORANGE) and a \"powerup\" (FIRE, GROW, WATER, TRIPLE); "
                      "it is left out", kAssetPath, i);
      continue;
    }
    // The first entry for a colour wins: RED with FIRE followed by RED with WATER keeps only FIRE.
    if (std::any_of(out.begin(), out.end(), [&](const LampSpec& l) { return l.color == c; })) {
      eng::Log::Error("{}: lamp {}: the colour {} has a lamp already; it is left out", kAssetPath, i, *colour);
      continue;
    }
    out.push_back({c, p});
  }
  // This can be empty: a valid list with no usable entries does not fall back to the built-in
  // lamps.
  return out;
}

const std::vector<LampSpec>& LampList::Get() {
  if (!Held()) {
    const auto text = eng::Assets::LoadText(kAssetPath, kMaxTextBytes, "the game screen carries the built-in lamps");
    Held() = text ? FromText(*text) : Defaults();
  }
  return *Held();
}

void LampList::Reset() { Held().reset(); }

}  // namespace cub

/*
 * Keeps one shared set of prices in an optional, where empty means not loaded yet. The first Get
 * fills it from the asset or with defaults, and a failed load fills it too, so later calls do not
 * read the asset again until Reset empties it.
 */
#include "ui/shops/shop_prices.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "economy/reward_lib.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

constexpr std::size_t kMaxTextBytes = 16 * 1024;
constexpr long kHighestPrice = 1'000'000;

// A function-local static is built on first call, so it is ready even for code that runs during
// static initialization.
std::optional<ShopPrices>& Held() {
  static std::optional<ShopPrices> held;
  return held;
}

const eng::ResetOnNewProcess kReset{"ShopPrices", [] { ShopPrices::Reset(); }};

int& PriceOf(ShopPrices& p, BoostType type) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return p.extraSwitchBallsBoost;
    case BoostType::ColorBallBoost: return p.colorBallBoost;
    case BoostType::AimBoost: break;
  }
  return p.aimBoost;
}

}  // namespace

int ShopPrices::BoostPrice(BoostType type) const {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return extraSwitchBallsBoost;
    case BoostType::ColorBallBoost: return colorBallBoost;
    case BoostType::AimBoost: return aimBoost;
  }
  return 0;
}

bool ShopPrices::LoadFromText(std::string_view text) {
  // Starts from the defaults, not from the held prices: a text pricing just the aim boost leaves
  // the others at 25 and 30.
  ShopPrices p;
  // With exceptions off, malformed text gives a discarded value that is not an object, so it ends
  // in the error branch below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto prices = j.is_object() ? j.find("boostPrices") : j.end();
  if (!j.is_object() || prices == j.end() || !prices->is_object()) {
    eng::Log::Error("{}: needs an object \"boostPrices\"; the shop uses its default prices", kAssetPath);
    Held() = p;
    return false;
  }
  bool ok = true;
  for (const auto& [name, value] : prices->items()) {
    const auto type = BoostTypeNamed(name);
    if (!type) {
      eng::Log::Warning("{}: \"{}\" is not a boost; ignored", kAssetPath, name);
      continue;
    }
    // The type test must come first, since get<long> throws on a string. 12.0 is refused as a
    // float, and 1000000 is the highest price accepted.
    if (!value.is_number_integer() || value.get<long>() < 0 || value.get<long>() > kHighestPrice) {
      eng::Log::Error("{}: the price of {} must be a whole number from 0 to {}; keeping {}", kAssetPath, name,
                      kHighestPrice, PriceOf(p, *type));
      ok = false;
      continue;
    }
    PriceOf(p, *type) = value.get<int>();
  }
  // Valid prices are stored even when another entry was bad and the result is false.
  Held() = p;
  return ok;
}

const ShopPrices& ShopPrices::Get() {
  if (!Held()) {
    if (const auto text = eng::Assets::LoadText(kAssetPath, kMaxTextBytes, "the shop uses its default prices"))
      LoadFromText(*text);
    else
      Held() = ShopPrices{};
  }
  return *Held();
}

void ShopPrices::Reset() { Held().reset(); }

}  // namespace cub

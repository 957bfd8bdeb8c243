/*
 * Holds one set of goods values, read from JSON on first use and kept until reset. Loading starts
 * from the defaults and overwrites only fields that pass their range check, so one bad field
 * doesn't spoil the rest. The finished set replaces the held one in a single step.
 */
#include "economy/goods_settings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

constexpr std::size_t kMaxTextBytes = 64 * 1024;

std::optional<GoodsSettings>& Held() {
  static std::optional<GoodsSettings> held;
  return held;
}

const eng::ResetOnNewProcess kReset{"GoodsSettings", [] { GoodsSettings::Reset(); }};

template <class T>
void Read(const nlohmann::json& j, const char* name, T& out, double lowest, double highest) {
  // An absent field keeps its default without a log entry.
  const auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_number() || it->get<double>() < lowest || it->get<double>() > highest) {
    eng::Log::Error("{}: \"{}\" must be a number from {} to {}; keeping {}", GoodsSettings::kAssetPath, name, lowest,
                    highest, out);
    return;
  }
  // The range was checked before this conversion, so it fits the type. A fraction given for an int
  // field is cut: 5.7 becomes 5.
  out = it->get<T>();
}

}  // namespace

bool GoodsSettings::LoadFromText(std::string_view text) {
  GoodsSettings s;
  // With exceptions off, a syntax error gives a discarded value, which the object test below
  // rejects too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    eng::Log::Error("{}: not a JSON object; the goods use their defaults", kAssetPath);
    Held() = s;
    return false;
  }
  Read(j, "CapOfLife", s.CapOfLife, 1, 99);
  Read(j, "TotalTimeForRestLifeHours", s.TotalTimeForRestLifeHours, 0, 48);
  Read(j, "TotalTimeForRestLifeMin", s.TotalTimeForRestLifeMin, 0, 59 * 60);
  Read(j, "TotalTimeForRestLifeSec", s.TotalTimeForRestLifeSec, 0, 3600);
  Read(j, "CostIfRefill", s.CostIfRefill, 0, 1'000'000);
  Read(j, "FirstGems", s.FirstGems, 0, 1'000'000);
  Read(j, "FailedCost", s.FailedCost, 0, 1'000'000);
  Read(j, "ExtraFailedMoves", s.ExtraFailedMoves, 1, 9999);
  // Each time field may be 0 by itself, so the sum needs its own check; the fallback is 15 × 60 +
  // 60 = 960.
  if (s.SecondsPerLife() < 1) {
    eng::Log::Error("{}: a life must take at least one second; using 960", kAssetPath);
    s.TotalTimeForRestLifeHours = 0, s.TotalTimeForRestLifeMin = 15, s.TotalTimeForRestLifeSec = 60;
  }
  Held() = s;
  return true;
}

const GoodsSettings& GoodsSettings::Get() {
  // Either branch fills the held value, so a missing asset is not looked for again.
  if (!Held()) {
    if (const auto text = eng::Assets::LoadText(kAssetPath, kMaxTextBytes, "the goods use their defaults"))
      LoadFromText(*text);
    else
      Held() = GoodsSettings{};
  }
  return *Held();
}

void GoodsSettings::Reset() { Held().reset(); }

}  // namespace cub

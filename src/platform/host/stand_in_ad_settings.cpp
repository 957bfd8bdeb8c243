#include "platform/host/stand_in_ad_settings.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// A new mode needs a row here and a larger count; without a row it cannot be parsed, and
// AdFillModeName calls it "fill".
constexpr std::array<std::pair<AdFillMode, std::string_view>, 6> kModeNames{{
    {AdFillMode::Fill, "fill"},
    {AdFillMode::NoFill, "nofill"},
    {AdFillMode::Slow, "slow"},
    {AdFillMode::Fail, "fail"},
    {AdFillMode::ShowFail, "show-fail"},
    {AdFillMode::EarlyClose, "early-close"},
}};

// A missing key keeps the current value, but a key that is present must be valid: null or "3"
// throws, while the integer 3 reads as 3.0 and 0 is allowed.
double ReadSeconds(const nlohmann::json& j, const char* key, double current) {
  if (!j.contains(key)) return current;
  const auto& v = j.at(key);
  if (!v.is_number() || v.get<double>() < 0)
    throw std::invalid_argument(std::string("stand-in ad settings: \"") + key + "\" must be a number of seconds >= 0");
  return v.get<double>();
}

}  // namespace

// The match is exact: "nofill" is found, "NoFill" gives nullopt.
std::optional<AdFillMode> ParseAdFillMode(std::string_view name) {
  for (const auto& [mode, n] : kModeNames)
    if (n == name) return mode;
  return std::nullopt;
}

std::string_view AdFillModeName(AdFillMode mode) {
  for (const auto& [m, n] : kModeNames)
    if (m == mode) return n;
  return "fill";
}

StandInAdSettings StandInAdSettings::FromJson(const nlohmann::json& j, StandInAdSettings base) {
  // Changes go to a copy that is returned only at the end, so a throw yields no half-read
  // settings. With {"loadSeconds": 3} the load time becomes 3 and the rest stays as in base.
  StandInAdSettings s = base;
  if (!j.is_object()) throw std::invalid_argument("stand-in ad settings: not a JSON object");
  if (j.contains("mode")) {
    const auto& m = j.at("mode");
    // A mode that is not a string, such as 5, takes the same path as an unknown name and throws
    // with the value in the message.
    auto mode = m.is_string() ? ParseAdFillMode(m.get<std::string>()) : std::nullopt;
    if (!mode) throw std::invalid_argument("stand-in ad settings: unknown \"mode\" " + m.dump());
    s.mode = *mode;
  }
  s.loadSeconds = ReadSeconds(j, "loadSeconds", s.loadSeconds);
  s.slowLoadSeconds = ReadSeconds(j, "slowLoadSeconds", s.slowLoadSeconds);
  s.videoSeconds = ReadSeconds(j, "videoSeconds", s.videoSeconds);
  s.interstitialCloseSeconds = ReadSeconds(j, "interstitialCloseSeconds", s.interstitialCloseSeconds);
  s.autoCloseSeconds = ReadSeconds(j, "autoCloseSeconds", s.autoCloseSeconds);
  if (j.contains("autoClose")) {
    if (!j.at("autoClose").is_boolean()) throw std::invalid_argument("stand-in ad settings: \"autoClose\" must be true or false");
    s.autoClose = j.at("autoClose").get<bool>();
  }
  return s;
}

}  // namespace eng

#include "config/game_utils.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "economy/stored_keys.h"
#include "platform/net/md5.h"

namespace cub {

std::string GameUtils::GetUserLabel() { return keys::userLabel.Get(); }

std::int64_t GameUtils::CurrentTimeMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> GameUtils::MD5Encrypt(std::string_view input) {
  if (input.empty()) return std::nullopt;
  return eng::Md5Hex(input);
}

std::string GameUtils::DictionaryToJson(const OrderedStringMap& map) {
  // nlohmann writes a JSON string with exactly the escapes JSON requires; a byte sequence that
  // is not UTF-8 is replaced rather than thrown on, so an SDK's odd error text cannot crash this.
  auto quoted = [](const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out = "{";
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (i) out += ",";
    out += quoted(map[i].first) + ": " + quoted(map[i].second);
  }
  return out + "}";
}

std::string GameUtils::Capitialize(std::string_view s) {
  std::string out(s);
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace cub

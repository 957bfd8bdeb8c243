#pragma once
// GameUtils: the small helpers the service code shares (stored user label, Unix time, the
// protocol's MD5 text, event parameters as JSON, Capitialize).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cub {

/// String pairs in insertion order: event parameters and query parameters.
using OrderedStringMap = std::vector<std::pair<std::string, std::string>>;

class GameUtils {
 public:
  static constexpr std::int64_t DAY_IN_MILLIS = 86400000;
  static constexpr std::int64_t HOUR_IN_MILLIS = 3600000;
  static constexpr std::int64_t MINUTE_IN_MILLIS = 60000;

  /// The stored user label of the chosen configuration alternative; "" when none is stored.
  static std::string GetUserLabel();
  /// Milliseconds since 1970-01-01 00:00:00 UTC (fraction dropped).
  static std::int64_t CurrentTimeMillis();
  /// Lower-case hexadecimal MD5 of the UTF-8 bytes of input; nothing for an empty input.
  static std::optional<std::string> MD5Encrypt(std::string_view input);
  /// {"k": "v","k2": "v2"}: keys and values as JSON strings (escaped), entries in map order.
  static std::string DictionaryToJson(const OrderedStringMap& map);
  /// s with its first character upper-cased ("ironSource" -> "IronSource"); "" stays "".
  static std::string Capitialize(std::string_view s);
};

}  // namespace cub

/*
 * Turns level records into compact JSON text and back. A level is known only by its place in the
 * list, so both directions keep the order. The decoder rejects a document of the wrong shape with
 * a reason, but lets a damaged field fall back to its default.
 */
#include "economy/save_file.h"

#include <nlohmann/json.hpp>

namespace cub {

std::string EncodeSaveFile(const CustomLevelsData& data) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const DataLevel& d : data.levels) {
    nlohmann::ordered_json record;
    record["highestScore"] = d.highestScore;
    record["gift"] = d.gift;
    levels.push_back(std::move(record));
  }
  nlohmann::ordered_json root;
  root["levels"] = std::move(levels);
  return root.dump();
}

std::optional<CustomLevelsData> DecodeSaveFile(std::string_view text, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<CustomLevelsData> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // With exceptions turned off, malformed text comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("not a JSON object");
  CustomLevelsData data;
  const auto it = root.find("levels");
  // Both {} and {"levels": null} decode to an empty list, not to an error.
  if (it == root.end() || it->is_null()) return data;
  if (!it->is_array()) return fail("\"levels\" is not a list");
  for (const nlohmann::json& r : *it) {
    if (!r.is_object()) return fail("a level record is not an object");
    DataLevel d;
    if (auto s = r.find("highestScore"); s != r.end() && s->is_number_integer()) {
      const auto v = s->get<std::int64_t>();
      // 3000000000 fits the 64-bit read but not an int, so the score stays 0.
      if (v >= INT32_MIN && v <= INT32_MAX) d.highestScore = int(v);
    }
    if (auto g = r.find("gift"); g != r.end() && g->is_boolean()) d.gift = g->get<bool>();
    data.levels.push_back(d);
  }
  return data;
}

}  // namespace cub

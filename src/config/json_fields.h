#pragma once
// Reading plain records from JSON the way the engine's reader does: a field takes the value of
// its key when the key is present with the right type, and keeps its default otherwise; unknown
// keys are ignored. Include only in .cpp files (it pulls in nlohmann/json.hpp).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cub::json_fields {

inline void Read(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
inline void Read(const nlohmann::json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
inline void Read(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return;
  if (it->is_number_integer()) {
    const auto v = it->get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = int(v);
  }
}
inline void Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.clear();
  for (const auto& e : *it)
    if (e.is_string()) out.push_back(e.get<std::string>());
}
/// An array of records, each read by readOne(json, record) from a default-constructed record.
template <class T, class F>
void ReadArray(const nlohmann::json& j, const char* key, std::vector<T>& out, F readOne) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.clear();
  for (const auto& e : *it) {
    T record{};
    if (e.is_object()) readOne(e, record);
    out.push_back(std::move(record));
  }
}

}  // namespace cub::json_fields

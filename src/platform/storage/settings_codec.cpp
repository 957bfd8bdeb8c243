#include "platform/storage/settings_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace eng::settings_codec {
namespace {

using nlohmann::json;

// A float as the double whose shortest text is the float's shortest text, so the file reads
// "0.1" and not "0.10000000149011612".
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

// Back through the double's shortest text: narrowing the double directly is off by one unit
// for a few floats (7.038531e-26 is one), where the double lands on a midpoint between floats.
std::optional<float> FloatFromJson(const json& v) {
  if (v.is_number()) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v.get<double>()).ptr;
    float f = 0;
    if (std::from_chars(buf, end, f).ec != std::errc()) return std::nullopt;  // out of float range
    return f;
  }
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (s == "inf") return std::numeric_limits<float>::infinity();
  if (s == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<int> IntFromJson(const json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<Value> EntryFromJson(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    if (auto i = IntFromJson(*value)) return Value{*i};
  } else if (name == "float") {
    if (auto f = FloatFromJson(*value)) return Value{*f};
  } else if (name == "string" && value->is_string()) {
    return Value{value->get<std::string>()};
  }
  return std::nullopt;
}

json EntryToJson(const Value& v) {
  struct Visitor {
    json operator()(int i) const { return {{"type", "int"}, {"value", i}}; }
    json operator()(float f) const { return {{"type", "float"}, {"value", FloatToJson(f)}}; }
    json operator()(const std::string& s) const { return {{"type", "string"}, {"value", s}}; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace

std::string Encode(const Values& values) {
  json root = json::object();
  for (const auto& [key, value] : values) root[key] = EntryToJson(value);
  // Text that is not valid UTF-8 cannot go into JSON as it is; replace the bad bytes rather
  // than fail the whole flush.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

Decoded Decode(std::string_view text) {
  Decoded out;
  bool rootIsObject = false;
  std::string key;
  // The parser reports each entry as it completes, so a text cut off half way still gives
  // the entries before the cut.
  auto collect = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 0 && event == json::parse_event_t::object_start) rootIsObject = true;
    if (!rootIsObject || depth != 1) return true;
    if (event == json::parse_event_t::key) {
      key = parsed.get<std::string>();
    } else if (event == json::parse_event_t::object_end || event == json::parse_event_t::array_end ||
               event == json::parse_event_t::value) {
      if (auto v = EntryFromJson(parsed)) {
        out.values.insert_or_assign(key, std::move(*v));
      } else {
        ++out.skipped;
      }
    }
    return true;
  };
  const json root = json::parse(text.begin(), text.end(), collect, /*allow_exceptions=*/false);
  out.complete = !root.is_discarded() && rootIsObject;
  return out;
}

}  // namespace eng::settings_codec
